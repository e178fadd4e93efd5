#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;
using namespace Testing;

// A table t(d DECIMAL, x DOUBLE, c CHAR(10)).
Support::SharedPtr<DSIExtResultSet> TargetTable() {
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    columns->AddColumn(DSI::Testing::MakeColumn(3, u"d"));
    columns->AddColumn(DSI::Testing::MakeColumn(8, u"x"));
    columns->AddColumn(DSI::Testing::MakeColumn(1, u"c", 10));
    return SharedPtr<DSIExtResultSet>(new TestTable(u"", u"", u"t", std::move(columns)));
}

SharedPtr<AEValueExpr> Integer(const char16_t* text) {
    return SharedPtr<AEValueExpr>(new AELiteral(9, orvex_wstring(text), false, true));
}

SharedPtr<AEValueExpr> AEInsertText(const char16_t* text) {
    return SharedPtr<AEValueExpr>(new AELiteral(2, orvex_wstring(text), false, false));
}

AutoPtr<AERelationalExpr> AEInsertRow(std::vector<SharedPtr<AEValueExpr>> values) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (SharedPtr<AEValueExpr>& value : values) {
        list->AddNode(std::move(value));
    }
    return AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(list)));
}

class AEInsertFixture : public ::testing::Test {
protected:
    TestContext m_context = MakeContext(255, 0, true);
};

TEST_F(AEInsertFixture, ColumnCountsMustAgree) {
    EXPECT_EQ(EngineErrorParams(
                  [&] {
                      AEInsert insert(AutoPtr<AETable>(new AETable(TargetTable())),
                                      AutoPtr<AEValueList>(new AEValueList()),
                                      AEInsertRow({Integer(u"1"), Integer(u"2")}), m_context.get());
                  },
                  "InvalidNumberInsertValues"),
              (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(EngineErrorParams(
                  [&] {
                      AutoPtr<AETable> table(new AETable(TargetTable()));
                      AutoPtr<AEValueList> columns(new AEValueList());
                      columns->AddNode(MakeColumnRef(table.get(), 0));
                      columns->AddNode(MakeColumnRef(table.get(), 1));
                      AEInsert insert(std::move(table), std::move(columns),
                                      AEInsertRow({Integer(u"1"), Integer(u"2"), Integer(u"3")}),
                                      m_context.get());
                  },
                  "InvalidNumberInsertValues"),
              (std::vector<std::string>{"3", "2"}));
}

TEST_F(AEInsertFixture, AColumnNamedTwiceIsRefused) {
    EXPECT_EQ(EngineErrorParams(
                  [&] {
                      AutoPtr<AETable> table(new AETable(TargetTable()));
                      AutoPtr<AEValueList> columns(new AEValueList());
                      columns->AddNode(MakeColumnRef(table.get(), 1));
                      columns->AddNode(MakeColumnRef(table.get(), 1));
                      AEInsert insert(std::move(table), std::move(columns),
                                      AEInsertRow({Integer(u"1"), Integer(u"2")}), m_context.get());
                  },
                  "DuplicateInsertColumn"),
              std::vector<std::string>{"x"});
}

TEST_F(AEInsertFixture, ValuesTakeTheTargetTypesAndParametersInfer) {
    AutoPtr<AERelationalExpr> row = AEInsertRow(
        {Integer(u"5"), Integer(u"7"), SharedPtr<AEValueExpr>(new AEParameter(1, false, m_context.get()))});
    AEValueList* values = row->GetChild(0)->GetAsValueList();
    AEInsert insert(AutoPtr<AETable>(new AETable(TargetTable())), AutoPtr<AEValueList>(new AEValueList()),
                    std::move(row), m_context.get());
    EXPECT_EQ(values->GetValue(0)->GetMetadata()->GetSqlType(), 3);
    EXPECT_EQ(values->GetValue(1)->GetMetadata()->GetSqlType(), 8);
    Support::SqlTypeMetadata* parameterType = values->GetValue(2)->GetMetadata();
    EXPECT_EQ(parameterType->GetSqlType(), 1);
    EXPECT_EQ(parameterType->GetLength(), 255u);
    EXPECT_EQ(insert.GetNumChildren(), 2u);
    ExpectInvalidArgument([&] { insert.GetChild(2); });
    EXPECT_FALSE(insert.DoesSourceReferenceTarget());
}

TEST_F(AEInsertFixture, DefaultTakesTheTargetTypeAndTextIsCheckedForConversion) {
    AutoPtr<AERelationalExpr> row =
        AEInsertRow({SharedPtr<AEValueExpr>(new AEDefault()), AEInsertText(u"'1.5'"),
                     SharedPtr<AEValueExpr>(new AEDefault())});
    AEValueList* values = row->GetChild(0)->GetAsValueList();
    AEInsert insert(AutoPtr<AETable>(new AETable(TargetTable())), AutoPtr<AEValueList>(new AEValueList()),
                    std::move(row), m_context.get());
    EXPECT_EQ(values->GetValue(0)->GetMetadata()->GetSqlType(), 3);
    EXPECT_EQ(values->GetValue(1)->GetMetadata()->GetSqlType(), 1);
    EXPECT_EQ(values->GetValue(2)->GetMetadata()->GetSqlType(), 1);
}

TEST_F(AEInsertFixture, ConversionIsCheckedFromSourceToTarget) {
    // A date converts into a character column but not into a DOUBLE one.
    auto insertDate = [&](uint16_t column) {
        AutoPtr<AETable> table(new AETable(TargetTable()));
        AutoPtr<AEValueList> columns(new AEValueList());
        columns->AddNode(MakeColumnRef(table.get(), column));
        AEInsert insert(std::move(table), std::move(columns),
                        AEInsertRow({SharedPtr<AEValueExpr>(
                            new AELiteral(4, orvex_wstring(u"'2020-01-02'"), false, false))}),
                        m_context.get());
    };
    insertDate(2);
    EXPECT_EQ(EngineErrorParams([&] { insertDate(1); }, "IncompatibleInsertType").size(), 2u);
}

TEST_F(AEInsertFixture, RowsOfAValuesListTakeTheTargetTypesThroughTheUnions) {
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    columns->AddColumn(DSI::Testing::MakeColumn(91, u"day"));
    columns->AddColumn(DSI::Testing::MakeColumn(4, u"n"));
    SharedPtr<DSIExtResultSet> table(new TestTable(u"", u"", u"t", std::move(columns)));
    auto parameter = [&](uint16_t number) {
        return SharedPtr<AEValueExpr>(new AEParameter(number, false, m_context.get()));
    };
    AutoPtr<AERelationalExpr> rows(new AEUnion(AEInsertRow({parameter(1), Integer(u"1")}),
                                               AEInsertRow({parameter(2), Integer(u"2")}), true));
    rows.reset(new AEUnion(std::move(rows), AEInsertRow({parameter(3), Integer(u"3")}), true));
    AERelationalExpr* chain = rows.get();
    AEInsert insert(AutoPtr<AETable>(new AETable(table)), AutoPtr<AEValueList>(new AEValueList()),
                    std::move(rows), m_context.get());
    EXPECT_EQ(chain->GetColumn(0)->GetMetadata()->GetSqlType(), 91);
    EXPECT_EQ(chain->GetColumn(1)->GetMetadata()->GetSqlType(), 4);
}

TEST_F(AEInsertFixture, RowsOfDifferentWidthsAreRefused) {
    EngineErrorParams(
        [&] {
            AEUnion rows(AEInsertRow({Integer(u"1")}), AEInsertRow({Integer(u"2"), Integer(u"3")}), true);
        },
        "InvalidNumberColumnsSet");
    EngineErrorParams(
        [&] {
            AEUnion rows(AEInsertRow({Integer(u"1"), Integer(u"3")}), AEInsertRow({Integer(u"2")}), true);
        },
        "InvalidNumberColumnsSet");
}

}  // namespace
}  // namespace Orvex::SQLEngine
