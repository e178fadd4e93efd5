#include <sqlext.h>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;
using Value = SharedPtr<AEValueExpr>;

DSIExtCoercionHandler g_handlerAEArithmetic;

AutoPtr<AEBinaryValueExpr> Make(int32_t kind, Value left, Value right,
                                ICoercionHandler* handler = &g_handlerAEArithmetic) {
    switch (kind) {
    case AE_ARITHMETIC_PLUS:
        return AutoPtr<AEBinaryValueExpr>(new AEAdd(handler, std::move(left), std::move(right)));
    case AE_ARITHMETIC_MINUS:
        return AutoPtr<AEBinaryValueExpr>(new AESubtract(handler, std::move(left), std::move(right)));
    case AE_ARITHMETIC_DIVIDE:
        return AutoPtr<AEBinaryValueExpr>(new AEDivide(handler, std::move(left), std::move(right)));
    default:
        return AutoPtr<AEBinaryValueExpr>(new AEMultiply(handler, std::move(left), std::move(right)));
    }
}

TEST(AEArithmetic, ResultTypesFollowTheTablesAndRules) {
    struct Case {
        const char* name;
        int32_t kind;
        std::function<Value()> left;
        std::function<Value()> right;
        int16_t sqlType;
        int16_t precision;  // -1: not checked
        int16_t scale;      // -1: not checked
        uint64_t length;    // 0: not checked
        bool convertOperands;
    };
    auto dec102 = [] { return TypedColumn(SQL_DECIMAL, 0, 10, 2); };
    auto dec53 = [] { return TypedColumn(SQL_DECIMAL, 0, 5, 3); };
    auto integer = [] { return TypedColumn(SQL_INTEGER); };
    auto timestamp = [] { return TypedColumn(SQL_TYPE_TIMESTAMP, 0, 6); };
    auto day = [] { return TypedColumn(SQL_INTERVAL_DAY, 0, 3); };
    auto varchar = [](uint64_t n) { return [n] { return TypedColumn(SQL_VARCHAR, n); }; };
    auto wvarchar = [](uint64_t n) { return [n] { return TypedColumn(SQL_WVARCHAR, n); }; };
    const Case cases[] = {
        {"DecimalPlus", AE_ARITHMETIC_PLUS, dec102, dec53, SQL_DECIMAL, 12, 3, 12, true},
        {"DecimalTimes", AE_ARITHMETIC_MULTIPLY, dec102, dec53, SQL_DECIMAL, 16, 5, 0, true},
        {"DecimalQuotient", AE_ARITHMETIC_DIVIDE, dec102, dec53, SQL_DECIMAL, 19, 8, 0, true},
        {"IntegerPlus", AE_ARITHMETIC_PLUS, integer, integer, SQL_BIGINT, -1, -1, 20, true},
        {"IntegerQuotient", AE_ARITHMETIC_DIVIDE, integer, integer, SQL_DOUBLE, -1, -1, 8, true},
        {"TimestampPlusDays", AE_ARITHMETIC_PLUS, timestamp, day, SQL_TYPE_TIMESTAMP, 6, 0, 16, false},
        {"DateMinusDate", AE_ARITHMETIC_MINUS, [] { return TypedColumn(SQL_TYPE_DATE); },
         [] { return TypedColumn(SQL_TYPE_DATE); }, SQL_DOUBLE, -1, -1, 0, false},
        {"IntegerTimesInterval", AE_ARITHMETIC_MULTIPLY, integer, day, SQL_INTERVAL_DAY, 3, -1, 9, false},
        {"IntervalPlusInterval", AE_ARITHMETIC_PLUS, day, [] { return TypedColumn(SQL_INTERVAL_DAY, 0, 5); },
         SQL_INTERVAL_DAY, 5, -1, 9, true},
        {"LongConcatenation", AE_ARITHMETIC_PLUS, varchar(3000), varchar(2000), SQL_LONGVARCHAR, -1, -1, 5000,
         true},
        {"LongWideConcatenation", AE_ARITHMETIC_PLUS, wvarchar(3000), wvarchar(2000), SQL_WLONGVARCHAR, -1,
         -1, 5000, true},
        {"ConcatenationAtTheLimit", AE_ARITHMETIC_PLUS, varchar(2048), varchar(2048), SQL_VARCHAR, -1, -1,
         4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEBinaryValueExpr> node = Make(c.kind, c.left(), c.right());
        Support::SqlTypeMetadata* type = node->GetMetadata();
        EXPECT_EQ(type->GetSqlType(), c.sqlType);
        if (c.precision >= 0) {
            EXPECT_EQ(type->GetPrecision(), c.precision);
        }
        if (c.scale >= 0) {
            EXPECT_EQ(type->GetScale(), c.scale);
        }
        if (c.length != 0) {
            EXPECT_EQ(type->GetLength(), c.length);
            EXPECT_EQ(node->GetColumnMetadata()->m_length, c.length);
        }
        EXPECT_EQ(node->GetConvertOperands(), c.convertOperands);

        // A clone takes the derivation over and keeps the handler.
        AutoPtr<AENode> copy(node->Clone());
        AEBinaryValueExpr* clone = copy->GetAsValueExpr()->GetAsBinaryValueExpr();
        EXPECT_EQ(clone->GetMetadata()->GetSqlType(), c.sqlType);
        EXPECT_EQ(clone->GetConvertOperands(), c.convertOperands);
        EXPECT_EQ(clone->GetCoercionHandler(), &g_handlerAEArithmetic);
    }
}

TEST(AEArithmetic, IncompatibleOperandsAreRefused) {
    ExpectSqlError(
        [] { Make(AE_ARITHMETIC_PLUS, TypedColumn(SQL_TYPE_DATE), TypedColumn(SQL_INTERVAL_DAY)); },
        SESqlErrorId::IncompatibleBinaryOperandTypes);
    ExpectSqlError(
        [] { Make(AE_ARITHMETIC_MINUS, TypedColumn(SQL_VARCHAR, 3000), TypedColumn(SQL_VARCHAR, 2000)); },
        SESqlErrorId::IncompatibleBinaryOperandTypes);
    ExpectInvalidArgument([] { Make(AE_ARITHMETIC_PLUS, Value(), TypedColumn(SQL_INTEGER)); });
}

TEST(AEArithmetic, NumericLiteralsFitTheirPartner) {
    struct Case {
        const char* name;
        std::function<Value()> left;
        std::function<Value()> right;
        bool literalLeft;
        int16_t literalType;
        int16_t resultType;
        int16_t resultPrecision;
    };
    const Case cases[] = {
        {"ToTheDecimalColumn", [] { return TypedColumn(SQL_DECIMAL, 0, 10, 2); },
         [] { return IntLiteral(u"1000"); }, false, SQL_DECIMAL, SQL_DECIMAL, 11},
        {"ToThePlusResult", [] { return TypedColumn(SQL_SMALLINT); }, [] { return IntLiteral(u"1000"); },
         false, SQL_BIGINT, SQL_BIGINT, 19},
        {"SameTypeUntouched", [] { return TypedColumn(SQL_INTEGER); }, [] { return IntLiteral(u"1000"); },
         false, SQL_INTEGER, SQL_BIGINT, 19},
        {"OnlyTheLeftOfTwoLiterals", [] { return IntLiteral(u"1000"); },
         [] { return DecimalLiteral(u"1.5"); }, true, SQL_DECIMAL, SQL_DECIMAL, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEBinaryValueExpr> node = Make(AE_ARITHMETIC_PLUS, c.left(), c.right());
        EXPECT_EQ(node->GetChild(c.literalLeft ? 0 : 1)->GetAsValueExpr()->GetMetadata()->GetSqlType(),
                  c.literalType);
        // The result is derived from the literal's new type, not the one it was written with.
        EXPECT_EQ(node->GetMetadata()->GetSqlType(), c.resultType);
        EXPECT_EQ(node->GetMetadata()->GetPrecision(), c.resultPrecision);
    }
}

// Answers every addition with BIGINT and marks the records it is shown.
class AnsweringHandler : public DSIExtCoercionHandler {
public:
    Support::AutoPtr<Support::SqlTypeMetadata> CoercePlusType(const Support::SqlTypeMetadata&,
                                                              const Support::SqlTypeMetadata&, uint64_t,
                                                              uint64_t) override {
        return MakeType(SQL_BIGINT);
    }
    void OnPlusCoercionDone(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&,
                            DSI::DSIColumnMetadata& io_result) override {
        io_result.m_searchable = 1;
    }
};

TEST(AEArithmetic, DataEngineHookDecidesFirst) {
    AnsweringHandler handler;
    AutoPtr<AEBinaryValueExpr> node =
        Make(AE_ARITHMETIC_PLUS, TypedColumn(SQL_TYPE_TIMESTAMP), TypedColumn(SQL_INTERVAL_DAY), &handler);
    EXPECT_EQ(node->GetMetadata()->GetSqlType(), SQL_BIGINT);
    EXPECT_TRUE(node->GetConvertOperands());
    EXPECT_EQ(node->GetColumnMetadata()->m_length, 0u);
    EXPECT_EQ(node->GetColumnMetadata()->m_searchable, 1);
}

// Keeps what the hook is shown of each operand.
class WatchingHandler : public DSIExtCoercionHandler {
public:
    void OnMinusCoercionDone(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                             DSI::DSIColumnMetadata&) override {
        m_left = left;
        m_right = right;
    }
    DSI::DSIColumnMetadata m_left;
    DSI::DSIColumnMetadata m_right;
};

// The result's attributes and the hook's view come from each operand's own record: a column's as its
// relation describes it, a literal's constant defaults.
TEST(AEArithmetic, OperandRecordsReachTheResultAndTheHook) {
    WatchingHandler handler;
    Value column = TypedColumn(SQL_INTEGER);
    DSI::DSIColumnMetadata& columnRecord = *column->GetColumnMetadata();
    columnRecord.m_nullable = 0;
    columnRecord.m_updatable = 1;
    columnRecord.m_collatingCoercibility = 1;
    AutoPtr<AEBinaryValueExpr> node = Make(AE_ARITHMETIC_MINUS, column, IntLiteral(u"7"), &handler);
    EXPECT_TRUE(handler.m_left == columnRecord);
    EXPECT_EQ(handler.m_right.m_collatingCoercibility, 0);
    EXPECT_EQ(handler.m_right.m_updatable, 0);
    const DSI::DSIColumnMetadata& result = *node->GetColumnMetadata();
    EXPECT_EQ(result.m_updatable, 0);
    EXPECT_EQ(result.m_collatingCoercibility, 1);
}

TEST(AEArithmetic, AdditionAndMultiplicationIgnoreOperandOrder) {
    auto a = [] { return DecimalLiteral(u"1.5"); };
    auto b = [] { return DecimalLiteral(u"2.5"); };
    EXPECT_TRUE(Make(AE_ARITHMETIC_PLUS, a(), b())->IsEqual(Make(AE_ARITHMETIC_PLUS, b(), a()).get()));
    EXPECT_TRUE(
        Make(AE_ARITHMETIC_MULTIPLY, a(), b())->IsEqual(Make(AE_ARITHMETIC_MULTIPLY, b(), a()).get()));
    EXPECT_FALSE(Make(AE_ARITHMETIC_MINUS, a(), b())->IsEqual(Make(AE_ARITHMETIC_MINUS, b(), a()).get()));
    EXPECT_TRUE(Make(AE_ARITHMETIC_MINUS, a(), b())->IsEqual(Make(AE_ARITHMETIC_MINUS, a(), b()).get()));
    EXPECT_FALSE(Make(AE_ARITHMETIC_PLUS, a(), b())->IsEqual(Make(AE_ARITHMETIC_MULTIPLY, a(), b()).get()));
    EXPECT_FALSE(Make(AE_ARITHMETIC_PLUS, a(), b())->IsEqual(Make(AE_ARITHMETIC_PLUS, a(), a()).get()));
}

TEST(AEArithmetic, UpdateMetadataFollowsARetypedParameter) {
    TestContext context = MakeContext();
    Value parameter(new AEParameter(1, false, context.get()));
    AEParameter* p = parameter->GetAsParameter();
    p->SetMetadata(MakeType(SQL_DOUBLE));
    AEMultiply node(&g_handlerAEArithmetic, TypedColumn(SQL_DECIMAL, 0, 10, 2), parameter);
    EXPECT_EQ(node.GetMetadata()->GetSqlType(), SQL_DOUBLE);
    EXPECT_TRUE(node.ContainsParameter());
    EXPECT_FALSE(node.UpdateMetadata(nullptr));

    p->SetMetadata(MakeType(SQL_DECIMAL, 0, 5, 3));
    EXPECT_TRUE(node.UpdateMetadata(nullptr));
    EXPECT_EQ(node.GetMetadata()->GetSqlType(), SQL_DECIMAL);
    EXPECT_EQ(node.GetMetadata()->GetPrecision(), 16);
    EXPECT_EQ(node.GetMetadata()->GetScale(), 5);

    // Another precision and scale of the same type changes the product as much as another type.
    p->SetMetadata(MakeType(SQL_DECIMAL, 0, 12, 6));
    EXPECT_TRUE(node.UpdateMetadata(nullptr));
    EXPECT_EQ(node.GetMetadata()->GetPrecision(), 23);
    EXPECT_EQ(node.GetMetadata()->GetScale(), 8);
    EXPECT_FALSE(node.UpdateMetadata(nullptr));
}

}  // namespace
}  // namespace Orvex::SQLEngine
