#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Support::SharedPtr;
using namespace Testing;

TEST(AEValueExpr, AFreshNodeAnswersTheRecordDefaults) {
    CountingValue node(1);
    orvex_wstring text;
    node.GetLabel(text);
    EXPECT_TRUE(text.IsNull());
    node.GetName(text);
    EXPECT_FALSE(text.IsNull());
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_TRUE(node.IsUnnamed());
    EXPECT_TRUE(node.IsSortable());
    EXPECT_EQ(node.IsNullable(), 2);
    EXPECT_EQ(node.GetSearchable(), 3);
    EXPECT_EQ(node.GetUpdatable(), 0);
    EXPECT_EQ(node.GetColumnSize(), 0u);
    ExpectInvalidOperation([&] { node.GetMetadata(); }, "GetMetadata");
    ExpectInvalidOperation([&] { node.GetAsLiteral(); }, "GetAsLiteral");
    node.SetName(orvex_wstring(u"x"));
    node.GetLabel(text);
    EXPECT_EQ(Utf8(text), "x");
    EXPECT_FALSE(node.IsUnnamed());
}

// A node's record is made only when written; a write reaches that node and its clone, never the
// defaults that other fresh nodes answer from.
TEST(AEValueExpr, WritingTheRecordReachesOnlyThatNodeAndItsClone) {
    CountingValue node(1);
    node.GetColumnMetadata()->m_nullable = 0;
    node.GetCollatingSequence()->m_language = "fr";
    AutoPtr<AENode> copy(node.Clone());
    AEValueExpr* clone = copy->GetAsValueExpr();
    CountingValue fresh(2);
    EXPECT_EQ(node.IsNullable(), 0);
    EXPECT_EQ(clone->IsNullable(), 0);
    EXPECT_EQ(clone->GetCollatingSequence()->m_language, "fr");
    EXPECT_EQ(fresh.IsNullable(), 2);
    EXPECT_EQ(fresh.GetCollatingSequence()->m_language, "en");
}

TEST(AEValueExpr, QualifiedNamesMatchWhatIsWritten) {
    AETable table(MakeTable(u"", u"", u"t", {u"c"}));
    SharedPtr<AEColumn> column = MakeColumnRef(&table, 0);
    // The column answers its table column's names: table name comes from the DSI record.
    column->GetColumnMetadata()->m_tableName = u"t";
    struct Case {
        const char16_t* catalog;
        const char16_t* table;
        const char16_t* column;
        bool caseSensitive;
        bool matches;
    };
    const Case cases[] = {{u"", u"", u"c", true, true},   {u"", u"t", u"c", true, true},
                          {u"", u"u", u"c", true, false}, {u"x", u"t", u"c", true, false},
                          {u"", u"", u"C", false, true},  {u"", u"", u"C", true, false}};
    for (const Case& c : cases) {
        QualifiedColumnName name{orvex_wstring(c.catalog), orvex_wstring(u""), orvex_wstring(c.table),
                                 orvex_wstring(c.column)};
        EXPECT_EQ(column->MatchesQualifiedName(name, c.caseSensitive), c.matches) << Utf8(name.m_columnName);
    }
    CountingValue unnamed(1);
    EXPECT_FALSE(unnamed.MatchesQualifiedName(QualifiedColumnName{}, true));
}

TEST(AEUnaryValueExpr, TypeFromTheOperandNamesOfItsOwn) {
    SharedPtr<AEValueExpr> literal(new AELiteral(5, orvex_wstring(u"12.50"), false, false));
    AERename rename(literal, orvex_wstring(u"price"));
    orvex_wstring name;
    rename.GetName(name);
    EXPECT_EQ(Utf8(name), "price");
    EXPECT_EQ(rename.GetMetadata(), literal->GetMetadata());
    EXPECT_EQ(rename.GetColumnMetadata(), literal->GetColumnMetadata());
    EXPECT_EQ(Utf8(rename.GetLogString()), "AERename: price");
    ExpectInvalidArgument([&] { AERename bad(literal, orvex_wstring(u"")); });

    AENegate negate(literal);
    SharedPtr<AEValueExpr> taken = negate.TakeOperand();
    ExpectInvalidOperation([&] { negate.IsNullable(); }, "IsNullable");
    negate.GetName(name);
    EXPECT_EQ(name.GetLength(), 0);
}

TEST(AESort, KeysAndVisibleColumns) {
    auto keys = [](std::initializer_list<AESortSpec> specs) {
        return AutoPtr<std::vector<AESortSpec>>(new std::vector<AESortSpec>(specs));
    };
    AESort sort(MakeTableNode(u"t", {u"a", u"b", u"c"}), keys({{0, true}, {2, false}}), 2);
    EXPECT_EQ(sort.GetColumnCount(), 2);
    ExpectInvalidArgument([&] { sort.GetColumn(2); });
    EngineErrorParams(
        [&] {
            AESort bad(MakeTableNode(u"t", {u"a", u"b", u"c"}), keys({{3, true}}), 0);
        },
        "OrderByPositionNumberOutOfRange");
    AESort all(MakeTableNode(u"t", {u"a", u"b", u"c"}), keys({{1, true}}), 0);
    EXPECT_EQ(all.GetColumnCount(), 3);
}

TEST(AETop, RowCountIsHeldButIsNoChild) {
    SharedPtr<AEValueExpr> count(new AELiteral(9, orvex_wstring(u"5"), false, true));
    AETop top(MakeTableNode(u"t", {u"a"}), count, false);
    EXPECT_EQ(top.GetNumChildren(), 1u);
    EXPECT_EQ(count->GetParent(), &top);
    SharedPtr<AEValueExpr> next(new AELiteral(9, orvex_wstring(u"6"), false, true));
    SharedPtr<AEValueExpr> old = top.ReplaceTopNExpr(next);
    EXPECT_EQ(old.Get(), count.Get());
    EXPECT_EQ(count->GetRefCount(), 2);
    EXPECT_EQ(next->GetParent(), &top);
    AutoPtr<AETop> copy(top.Clone());
    EXPECT_NE(copy->GetTopNExpr(), top.GetTopNExpr());
    ExpectInvalidArgument([&] { top.ReplaceTopNExpr(SharedPtr<AEValueExpr>()); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
