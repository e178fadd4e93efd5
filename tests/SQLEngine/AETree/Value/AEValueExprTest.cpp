#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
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
    node.GetCollatingSequence()->SetLanguage("fr");
    AutoPtr<AENode> copy(node.Clone());
    AEValueExpr* clone = copy->GetAsValueExpr();
    CountingValue fresh(2);
    EXPECT_EQ(node.IsNullable(), 0);
    EXPECT_EQ(clone->IsNullable(), 0);
    EXPECT_EQ(clone->GetCollatingSequence()->GetLanguage(), "fr");
    EXPECT_EQ(fresh.IsNullable(), 2);
    EXPECT_EQ(fresh.GetCollatingSequence()->GetLanguage(), "en");
}

// Every field of a record as text, NULL names apart from empty ones.
std::string DescribeColumnRecord(const DSI::DSIColumnMetadata& record) {
    auto text = [](const orvex_wstring& value) {
        return value.IsNull() ? std::string("<null>") : Utf8(value);
    };
    const DSI::DSICollation& collation = record.m_collation;
    std::ostringstream out;
    out << record.m_nullable << ' ' << record.m_searchable << ' ' << record.m_updatable << ' '
        << record.m_collatingCoercibility << ' ' << record.m_length << ' ' << record.m_isAutoUnique
        << record.m_isCaseSensitive << record.m_isUnnamed << record.m_isSortable << ' '
        << collation.m_collationKind << ' ' << collation.m_keywordNumber << ' ' << collation.m_isCaseSensitive
        << collation.m_isAccentSensitive << collation.m_isKanaSensitive << ' ' << collation.GetLanguage()
        << '/' << collation.GetCountry() << '/' << collation.GetVariant() << ' ' << text(record.m_label)
        << '/' << text(record.m_name) << '/' << text(record.m_tableName) << '/' << text(record.m_schemaName)
        << '/' << text(record.m_catalogName);
    return out.str();
}

// A clone leaves out a record equal to its node's defaults, so every single written field, even one
// written back to another class's default, must still reach the clone.
TEST(AEValueExpr, AClonesRecordReadsAsTheOriginalsWhateverWasWritten) {
    using Edit = void (*)(DSI::DSIColumnMetadata&);
    struct RecordEdit {
        const char* name;
        Edit edit;
    };
    const RecordEdit edits[] = {
        {"only read", [](DSI::DSIColumnMetadata&) {}},
        {"nullable", [](DSI::DSIColumnMetadata& r) { r.m_nullable = 0; }},
        {"searchable", [](DSI::DSIColumnMetadata& r) { r.m_searchable = 1; }},
        {"updatable", [](DSI::DSIColumnMetadata& r) { r.m_updatable = 1; }},
        {"coercibility 2", [](DSI::DSIColumnMetadata& r) { r.m_collatingCoercibility = 2; }},
        {"coercibility 0", [](DSI::DSIColumnMetadata& r) { r.m_collatingCoercibility = 0; }},
        {"length", [](DSI::DSIColumnMetadata& r) { r.m_length = 7; }},
        {"auto unique", [](DSI::DSIColumnMetadata& r) { r.m_isAutoUnique = true; }},
        {"case sensitive", [](DSI::DSIColumnMetadata& r) { r.m_isCaseSensitive = true; }},
        {"unnamed", [](DSI::DSIColumnMetadata& r) { r.m_isUnnamed = false; }},
        {"sortable", [](DSI::DSIColumnMetadata& r) { r.m_isSortable = false; }},
        {"collation kind", [](DSI::DSIColumnMetadata& r) { r.m_collation.m_collationKind = 1; }},
        {"keyword", [](DSI::DSIColumnMetadata& r) { r.m_collation.m_keywordNumber = 3; }},
        {"collation case", [](DSI::DSIColumnMetadata& r) { r.m_collation.m_isCaseSensitive = false; }},
        {"accents", [](DSI::DSIColumnMetadata& r) { r.m_collation.m_isAccentSensitive = false; }},
        {"kana", [](DSI::DSIColumnMetadata& r) { r.m_collation.m_isKanaSensitive = true; }},
        {"language", [](DSI::DSIColumnMetadata& r) { r.m_collation.SetLanguage("fr"); }},
        {"country", [](DSI::DSIColumnMetadata& r) { r.m_collation.SetCountry("CA"); }},
        {"variant", [](DSI::DSIColumnMetadata& r) { r.m_collation.SetVariant("x"); }},
        {"empty label", [](DSI::DSIColumnMetadata& r) { r.m_label = orvex_wstring(u""); }},
        {"NULL name", [](DSI::DSIColumnMetadata& r) { r.m_name = orvex_wstring(); }},
        {"table", [](DSI::DSIColumnMetadata& r) { r.m_tableName = orvex_wstring(u"t"); }},
        {"schema", [](DSI::DSIColumnMetadata& r) { r.m_schemaName = orvex_wstring(u"s"); }},
        {"catalog", [](DSI::DSIColumnMetadata& r) { r.m_catalogName = orvex_wstring(u"c"); }},
    };
    for (const RecordEdit& e : edits) {
        SCOPED_TRACE(e.name);
        CountingValue value(1);
        AELiteral literal(9, orvex_wstring(u"5"), false, true);
        for (AEValueExpr* node : {static_cast<AEValueExpr*>(&value), static_cast<AEValueExpr*>(&literal)}) {
            e.edit(*node->GetColumnMetadata());
            AutoPtr<AENode> copy(node->Clone());
            EXPECT_EQ(DescribeColumnRecord(*copy->GetAsValueExpr()->GetColumnMetadata()),
                      DescribeColumnRecord(*node->GetColumnMetadata()));
            EXPECT_EQ(copy->GetAsValueExpr()->GetCollatingCoercibility(), node->GetCollatingCoercibility());
        }
    }
}

// A constant stated in the statement is coercible from the start, whether or not its record is made.
TEST(AEValueExpr, ConstantsStartCoercible) {
    AELiteral literal(2, orvex_wstring(u"'a'"), false, false);
    AENull null;
    AEIntervalLiteral interval(10, orvex_wstring(u"3"), 2, 0);
    for (AEValueExpr* node : {static_cast<AEValueExpr*>(&literal), static_cast<AEValueExpr*>(&null),
                              static_cast<AEValueExpr*>(&interval)}) {
        EXPECT_EQ(node->GetCollatingCoercibility(), 0);
        AutoPtr<AENode> copy(node->Clone());
        EXPECT_EQ(copy->GetAsValueExpr()->GetCollatingCoercibility(), 0);
        EXPECT_EQ(node->GetColumnMetadata()->m_collatingCoercibility, 0);
        EXPECT_EQ(copy->GetAsValueExpr()->GetColumnMetadata()->m_collatingCoercibility, 0);
    }
    CountingValue value(1);
    EXPECT_EQ(value.GetCollatingCoercibility(), 2);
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
