#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/BadColumnException.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using namespace Testing;

QualifiedColumnName AENamedRelationalExprName(const char16_t* catalog, const char16_t* schema,
                                              const char16_t* table, const char16_t* column) {
    return QualifiedColumnName{orvex_wstring(catalog), orvex_wstring(schema), orvex_wstring(table),
                               orvex_wstring(column)};
}

// A derived table "d" over a projection of table t's three columns.
AutoPtr<AESubQuery> DerivedTable() {
    AutoPtr<AETable> table = MakeTableNode(u"t", {u"a", u"b", u"c"});
    AETable* raw = table.get();
    AutoPtr<AEValueList> list(new AEValueList());
    for (uint16_t i = 0; i < 3; ++i) {
        list->AddNode(MakeColumnRef(raw, i));
    }
    AutoPtr<AERelationalExpr> project(new AEProject(std::move(table), std::move(list)));
    return AutoPtr<AESubQuery>(new AESubQuery(std::move(project), orvex_wstring(u"d"), false, true));
}

TEST(AENamedRelationalExpr, QualifierMatchesTheNamesARelationAnswers) {
    AETable table(MakeTable(u"C", u"S", u"T", {u"c"}));
    struct Case {
        const char16_t* catalog;
        const char16_t* schema;
        const char16_t* table;
        bool caseSensitive;
        bool matches;
    };
    const Case plain[] = {{u"", u"", u"T", true, true},   {u"", u"S", u"T", true, true},
                          {u"C", u"S", u"T", true, true}, {u"", u"S2", u"T", true, false},
                          {u"", u"", u"t", true, false},  {u"", u"", u"t", false, true}};
    for (const Case& c : plain) {
        EXPECT_EQ(table.MatchesQualifier(AENamedRelationalExprName(c.catalog, c.schema, c.table, u"c"),
                                         c.caseSensitive),
                  c.matches)
            << Utf8(orvex_wstring(c.table));
    }
    table.SetCorrelationName(orvex_wstring(u"X"));
    const Case correlated[] = {{u"", u"", u"X", true, true},
                               {u"", u"", u"x", false, true},
                               {u"", u"", u"T", true, false},
                               {u"", u"S", u"T", true, false},
                               {u"", u"S", u"X", true, false}};
    for (const Case& c : correlated) {
        EXPECT_EQ(table.MatchesQualifier(AENamedRelationalExprName(c.catalog, c.schema, c.table, u"c"),
                                         c.caseSensitive),
                  c.matches);
    }
    EXPECT_EQ(Utf8(table.GetLogString()), "AETable: X");
    ExpectInvalidArgument(
        [&] { table.MatchesQualifier(AENamedRelationalExprName(u"", u"", u"", u"c"), true); });
    AEDummyTable dummy;
    EXPECT_FALSE(dummy.MatchesQualifier(AENamedRelationalExprName(u"", u"", u"T", u"c"), false));
}

TEST(AENamedRelationalExpr, FindQColumnReportsAMissingQualifiedColumn) {
    AETable table(MakeTable(u"", u"", u"T", {u"a", u"b"}));
    table.SetCorrelationName(orvex_wstring(u"X"));
    AEColumnInfo info;
    EXPECT_FALSE(table.FindQColumn(AENamedRelationalExprName(u"", u"", u"", u"c"), true, info));
    EXPECT_FALSE(table.FindQColumn(AENamedRelationalExprName(u"", u"", u"Y", u"a"), true, info));
    EXPECT_EQ(info.m_namedRelation, nullptr);
    EXPECT_EQ(EngineErrorParams(
                  [&] { table.FindQColumn(AENamedRelationalExprName(u"", u"", u"X", u"c"), true, info); },
                  "ColumnNotFound"),
              std::vector<std::string>{"X.c"});
    ASSERT_TRUE(table.FindQColumn(AENamedRelationalExprName(u"", u"", u"x", u"B"), false, info));
    EXPECT_EQ(info.m_namedRelation, &table);
    EXPECT_EQ(info.m_columnNumber, 1);
    ExpectInvalidArgument(
        [&] { table.FindQColumn(AENamedRelationalExprName(u"", u"", u"X", u""), true, info); });
}

TEST(AENamedRelationalExpr, DerivedColumnNamesAreCheckedThenApplied) {
    AutoPtr<AESubQuery> derived = DerivedTable();
    const std::vector<orvex_wstring> two{orvex_wstring(u"x"), orvex_wstring(u"y")};
    EXPECT_EQ(EngineErrorParams([&] { derived->OverrideColumnNames(two, true); },
                                "CorrelationSpecInvalidNumColumns"),
              (std::vector<std::string>{"d", "3", "2"}));
    const std::vector<orvex_wstring> clash{orvex_wstring(u"a"), orvex_wstring(u"A"), orvex_wstring(u"z")};
    EXPECT_EQ(EngineErrorParams([&] { derived->OverrideColumnNames(clash, false); },
                                "CorrelationSpecNonUniqueColumns"),
              (std::vector<std::string>{"d", "A"}));
    derived->OverrideColumnNames(clash, true);
    uint16_t index = 9;
    EXPECT_TRUE(derived->FindColumn(orvex_wstring(u"A"), index, true));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(derived->FindColumn(orvex_wstring(u"b"), index, true));
    orvex_wstring name;
    derived->GetColumn(0)->GetLabel(name);
    EXPECT_EQ(Utf8(name), "a");
    EXPECT_EQ(derived->GetColumn(2)->GetMetadata(), derived->GetSourceColumn(2)->GetMetadata());
    EXPECT_FALSE(derived->GetColumn(2)->IsUnnamed());
    ExpectInvalidArgument([&] { derived->GetColumn(3); });
    ExpectInvalidOperation([&] { derived->OverrideColumnNames(clash, true); }, "OverrideColumnNames");

    // A copy keeps the derived names, over its own copy of the operand.
    AutoPtr<AESubQuery> copy(derived->Clone());
    copy->GetColumn(2)->GetName(name);
    EXPECT_EQ(Utf8(name), "z");
    derived.reset();
    copy->GetColumn(0)->GetName(name);
    EXPECT_EQ(Utf8(name), "a");
}

// Readers that only look at a name read it in place: every kind of column must answer there the name
// that GetName copies, NULL and empty told apart.
TEST(IColumn, ReadNameIsTheNameGetNameCopies) {
    AutoPtr<AETable> table = MakeTableNode(u"t", {u"a"});
    AutoPtr<AESubQuery> derived = DerivedTable();
    AutoPtr<AESubQuery> renamed = DerivedTable();
    renamed->OverrideColumnNames({orvex_wstring(u"x"), orvex_wstring(u"y"), orvex_wstring(u"z")}, false);
    CountingValue unnamed(1);
    CountingValue named(2);
    named.SetName(orvex_wstring(u"n"));
    const struct {
        const char* kind;
        DSI::IColumn* column;
        const char* expected;
    } cases[] = {
        {"table column through its holder", table->GetColumn(0), "a"},
        {"column reference", derived->GetColumn(1), "b"},
        {"renamed column", renamed->GetColumn(1), "y"},
        {"expression with its own record", &named, "n"},
        {"expression answering the defaults", &unnamed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        orvex_wstring copied;
        c.column->GetName(copied);
        EXPECT_EQ(c.column->ReadName(), copied);
        EXPECT_EQ(c.column->ReadName().IsNull(), copied.IsNull());
        EXPECT_EQ(Utf8(c.column->ReadName()), c.expected);
    }
}

TEST(AENamedRelationalExpr, UncorrelatedRelationsCannotBeRenamed) {
    AETable table(MakeTable(u"", u"", u"T", {u"a"}));
    ExpectInvalidOperation([&] { table.OverrideColumnNames({orvex_wstring(u"x")}, true); },
                           "OverrideColumnNames");
}

TEST(AEQueryOperation, FindColumnAndColumnViews) {
    AETable table(MakeTable(u"", u"", u"T", {u"A", u"b", u"a"}));
    uint16_t index = 7;
    EXPECT_TRUE(table.FindColumn(orvex_wstring(u"a"), index, true));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(table.FindColumn(orvex_wstring(u"a"), index, false));
    EXPECT_EQ(index, 0);
    index = 7;
    EXPECT_FALSE(table.FindColumn(orvex_wstring(u"c"), index, false));
    EXPECT_EQ(index, 7);
    AEDummyTable dummy;
    ExpectInvalidArgument([&] { dummy.FindColumn(orvex_wstring(u""), index, true); });

    const uint16_t indexes[] = {2, 0, 2};
    AutoPtr<DSI::IColumns> view = table.GetColumnsViewForIndexes(indexes, 3);
    ASSERT_EQ(view->GetColumnCount(), 3);
    EXPECT_EQ(view->GetColumn(0)->GetMetadata(), table.GetColumn(2)->GetMetadata());
    EXPECT_EQ(view->GetColumn(1)->GetMetadata(), table.GetColumn(0)->GetMetadata());
    EXPECT_EQ(view->GetColumn(2), table.GetColumn(2));
    EXPECT_THROW(view->GetColumn(3), DSI::BadColumnException);
    // More columns than the view keeps in place.
    uint16_t many[20];
    for (uint16_t i = 0; i < 20; ++i) {
        many[i] = static_cast<uint16_t>((i * 7) % 3);
    }
    AutoPtr<DSI::IColumns> wide = table.GetColumnsViewForIndexes(many, 20);
    ASSERT_EQ(wide->GetColumnCount(), 20);
    for (uint16_t i = 0; i < 20; ++i) {
        EXPECT_EQ(wide->GetColumn(i), table.GetColumn(many[i])) << i;
    }
    EXPECT_THROW(wide->GetColumn(20), DSI::BadColumnException);
    EXPECT_EQ(dummy.GetColumnsView()->GetColumnCount(), 0);
}

TEST(AETable, SetTableKeepsTheColumnHolders) {
    AETable node(MakeTable(u"", u"", u"T", {u"a", u"b"}));
    DSI::IColumn* holder = node.GetColumn(1);
    ExpectInvalidArgument([&] { node.SetTable(MakeTable(u"", u"", u"U", {u"a", u"b", u"c"})); });
    Support::SharedPtr<DSIExtResultSet> replacement = MakeTable(u"", u"", u"U", {u"p", u"q"});
    node.SetTable(replacement);
    EXPECT_EQ(node.GetColumn(1), holder);
    orvex_wstring name;
    holder->GetName(name);
    EXPECT_EQ(Utf8(name), "q");
    node.SetDataNeeded(1, true);
    EXPECT_EQ(static_cast<TestTable*>(replacement.Get())->m_needed.size(), 1u);
}

// A table of INTEGER columns named prefix0, prefix1, ...
Support::SharedPtr<DSIExtResultSet> MakeTableOfWidth(uint16_t width, const std::u16string& prefix) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (uint16_t i = 0; i < width; ++i) {
        const std::u16string name = prefix + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'A' + i / 26));
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, name.c_str()));
    }
    return Support::SharedPtr<DSIExtResultSet>(new TestTable(u"", u"", u"T", std::move(columns)));
}

// Narrow tables keep their holders inside the node and wide ones apart; either way a clone's holders
// are its own, so re-pointing the clone leaves the original reading its table.
TEST(AETable, ClonesHaveTheirOwnColumnHoldersAtAnyWidth) {
    for (uint16_t width : {0, 1, 8, 9, 40}) {
        SCOPED_TRACE(width);
        AETable original(MakeTableOfWidth(width, u"c"));
        AutoPtr<AETable> copy(original.Clone());
        ASSERT_EQ(copy->GetColumnCount(), width);
        std::vector<DSI::IColumn*> holders;
        for (uint16_t i = 0; i < width; ++i) {
            holders.push_back(copy->GetColumn(i));
            EXPECT_NE(holders.back(), original.GetColumn(i));
            EXPECT_EQ(holders.back()->GetMetadata(), original.GetColumn(i)->GetMetadata());
        }
        copy->SetTable(MakeTableOfWidth(width, u"d"));
        for (uint16_t i = 0; i < width; ++i) {
            orvex_wstring mine;
            orvex_wstring theirs;
            copy->GetColumn(i)->GetName(mine);
            original.GetColumn(i)->GetName(theirs);
            EXPECT_EQ(copy->GetColumn(i), holders[i]);
            EXPECT_EQ(Utf8(mine).substr(0, 1), "d");
            EXPECT_EQ(Utf8(theirs).substr(0, 1), "c");
        }
        EXPECT_THROW(copy->GetColumn(width), DSI::BadColumnException);
    }
}

TEST(AETable, EqualByNamesNotByTableObject) {
    AETable first(MakeTable(u"c", u"s", u"t", {u"a"}));
    AETable second(MakeTable(u"c", u"s", u"t", {u"a"}));
    AETable other(MakeTable(u"c", u"s2", u"t", {u"a"}));
    AEDummyTable dummy;
    EXPECT_TRUE(first.IsEqualIgnoringChildren(&second));
    EXPECT_FALSE(first.IsEqualIgnoringChildren(&other));
    EXPECT_FALSE(first.IsEqualIgnoringChildren(&dummy));
    EXPECT_EQ(Utf8(first.GetLogString()), "AETable: c.s.t");
}

TEST(AEColumn, RegistersWithItsRelationAndFollowsRebinding) {
    AETable first(MakeTable(u"", u"", u"T", {u"a", u"b"}));
    AETable second(MakeTable(u"", u"", u"U", {u"a", u"b"}));
    AEColumnInfo unresolved(&first, AE_NO_COLUMN);
    unresolved.m_queryScope = TestScope();
    ExpectInvalidArgument([&] { AEColumn column(unresolved); });
    EXPECT_TRUE(first.GetColumnReferences().empty());

    Support::SharedPtr<AEColumn> column = MakeColumnRef(&first, 1);
    EXPECT_EQ(first.GetColumnReferences().size(), 1u);
    EXPECT_EQ(Utf8(column->GetLogString()), "AEColumn: T.b");
    AutoPtr<AEColumn> copy(column->Clone());
    EXPECT_EQ(first.GetColumnReferences().size(), 2u);
    EXPECT_TRUE(copy->IsEqualIgnoringChildren(column.Get()));
    column->SetNamedRelationalExpr(&second);
    EXPECT_EQ(first.GetColumnReferences().size(), 1u);
    EXPECT_EQ(second.GetColumnReferences().size(), 1u);
    EXPECT_FALSE(copy->IsEqualIgnoringChildren(column.Get()));
    copy.release();  // its relation holds it
}

TEST(AESelect, ColumnsComeFromTheOperand) {
    AESelect select(MakeTableNode(u"t", {u"a", u"b"}), AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    EXPECT_EQ(select.GetColumnCount(), 2);
    AutoPtr<AERelationalExpr> operand = select.TakeOperand();
    EngineErrorParams([&] { select.GetColumnCount(); }, "InvalidAET");
    EngineErrorParams([&] { select.GetColumn(0); }, "InvalidAET");
    select.SetOperand(std::move(operand));
    AutoPtr<AEBooleanExpr> condition = select.TakeSelectCond();
    EXPECT_EQ(condition->GetParent(), &select);
    ExpectInvalidOperation([&] { select.TakeSelectCond(); }, "TakeSelectCond");
}

}  // namespace
}  // namespace Orvex::SQLEngine
