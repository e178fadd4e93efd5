#include <sqlext.h>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;

// A table whose columns have the types the cases need, in this order.
const int16_t kColumnTypes[] = {12, -7, -4, -3, 91, 110, 3, 4};

Support::SharedPtr<DSIExtResultSet> TypedTable() {
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (int16_t type : kColumnTypes) {
        columns->AddColumn(DSI::Testing::MakeColumn(type, u"c", type == 12 ? 20 : 0));
    }
    return SharedPtr<DSIExtResultSet>(new TestTable(u"", u"", u"t", std::move(columns)));
}

// What a result of the operand's own type keeps of the operand's description.
enum Sizes { kNone, kLengthAndPrecision, kAll };

TEST(AEAggrFunction, OperandTypesAndResultTypes) {
    AETable table(TypedTable());
    struct Case {
        const char* name;
        int32_t kind;
        uint16_t column;
        int16_t resultType;  // 0: refused
        bool isUnsigned;
        Sizes sizes;
    };
    const Case cases[] = {
        {"AvgVarchar", 0, 0, 0, false, kNone},       {"CountVarchar", 1, 0, -5, true, kNone},
        {"SumBit", 7, 1, 8, false, kNone},           {"StddevBit", 5, 1, 8, false, kNone},
        {"MaxLongVarbinary", 3, 2, 0, false, kNone}, {"MaxVarbinary", 3, 3, -3, false, kAll},
        {"StddevDate", 5, 4, 0, false, kNone},       {"AvgInterval", 0, 5, 110, false, kLengthAndPrecision},
        {"SumDecimal", 7, 6, 3, false, kAll},        {"AvgInteger", 0, 7, 8, false, kNone},
        {"MinVarchar", 4, 0, 12, false, kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.resultType == 0) {
            EXPECT_EQ(EngineErrorParams([&] { AEAggrFunction f(c.kind, 0, MakeColumnRef(&table, c.column)); },
                                        "InvalidOperandTypeForSetFn")
                          .size(),
                      2u);
            continue;
        }
        SharedPtr<AEValueExpr> operand = MakeColumnRef(&table, c.column);
        AEAggrFunction function(c.kind, 0, operand);
        const Support::SqlTypeMetadata& result = *function.GetMetadata();
        EXPECT_EQ(result.GetSqlType(), c.resultType);
        if (c.resultType == -5) {
            EXPECT_EQ(result.IsUnsigned(), c.isUnsigned);
        }
        const Support::SqlTypeMetadata& given = *operand->GetMetadata();
        if (c.sizes != kNone) {
            EXPECT_EQ(result.GetLength(), given.GetLength());
            EXPECT_EQ(result.GetPrecision(), given.GetPrecision());
        }
        if (c.sizes == kAll) {
            EXPECT_EQ(result.GetScale(), given.GetScale());
            EXPECT_EQ(result.GetOctetLength(), given.GetOctetLength());
            EXPECT_EQ(result.GetEncoding(), given.GetEncoding());
        }
    }
    AEAggrFunction average(0, 1, MakeColumnRef(&table, 6));
    // The column is a DECIMAL(38,0): its average needs every whole digit and keeps no places.
    EXPECT_EQ(table.GetColumn(6)->GetMetadata()->GetPrecision(), 38);
    EXPECT_EQ(average.GetMetadata()->GetPrecision(), 38);
    EXPECT_EQ(average.GetMetadata()->GetScale(), 0);
    EXPECT_EQ(Utf8(average.GetLogString()), "AEAggrFunction: AVG DISTINCT");
    AEAggrFunction all(0, 0, MakeColumnRef(&table, 6));
    EXPECT_FALSE(all.IsEqual(&average));
    ExpectInvalidArgument([&] { AEAggrFunction f(2, 0, MakeColumnRef(&table, 7)); });
    ExpectInvalidOperation([] { AEAggrFunction f(1, 0, SharedPtr<AEValueExpr>()); }, "InitializeMetadata");
}

// An application describing an aggregate sees the result's size, not the operand's, and a NULL over
// an empty group from all but COUNT, though the operand has no NULLs.
TEST(AEAggrFunction, ReportsItsOwnSizeAndNullability) {
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (const int16_t type : {SQL_DECIMAL, SQL_VARCHAR}) {
        AutoPtr<DSI::DSIResultSetColumn> column = DSI::Testing::MakeColumn(type, u"c", 20);
        column->GetColumnMetadata()->m_nullable = SQL_NO_NULLS;
        if (type == SQL_DECIMAL) {
            column->GetMetadata()->SetPrecision(10);
            column->GetMetadata()->SetScale(2);
        }
        columns->AddColumn(std::move(column));
    }
    AETable table(SharedPtr<DSIExtResultSet>(new TestTable(u"", u"", u"n", std::move(columns))));
    struct Case {
        const char* name;
        int32_t kind;
        uint16_t column;
        uint32_t columnSize;
        int32_t nullable;
    };
    const Case cases[] = {
        {"AvgDecimal", 0, 0, 38, SQL_NULLABLE},   {"SumDecimal", 7, 0, 38, SQL_NULLABLE},
        {"MaxDecimal", 3, 0, 10, SQL_NULLABLE},   {"MinVarchar", 4, 1, 20, SQL_NULLABLE},
        {"CountDecimal", 1, 0, 20, SQL_NO_NULLS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AEAggrFunction function(c.kind, 0, MakeColumnRef(&table, c.column));
        EXPECT_EQ(function.GetColumnSize(), c.columnSize);
        EXPECT_EQ(function.IsNullable(), c.nullable);
        EXPECT_EQ(function.ReadColumnMetadata().m_nullable, c.nullable);
        EXPECT_TRUE(function.IsUnnamed());
    }
}

TEST(AECountStarAggrFunction, IsASignedBigint) {
    AECountStarAggrFunction count;
    EXPECT_EQ(count.GetMetadata()->GetSqlType(), -5);
    EXPECT_FALSE(count.GetMetadata()->IsUnsigned());
    EXPECT_EQ(count.GetAggrFunctionID(), 2);
}

}  // namespace
}  // namespace Orvex::SQLEngine
