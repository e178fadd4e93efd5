// The FROM clause's symbol table: unique names under both case rules with the errors' exact
// parameters, lookups, and the column walk that expands a star.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEProcessor/AEBuilder/AETableSymbols.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;

AutoPtr<AETable> SymbolsTable(const char16_t* name, const std::vector<std::u16string>& columns) {
    AutoPtr<DSI::DSIResultSetColumns> set(new DSI::DSIResultSetColumns());
    for (const std::u16string& column : columns) {
        set->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, column.c_str()));
    }
    return AutoPtr<AETable>(new AETable(
        Support::SharedPtr<DSIExtResultSet>(new Testing::TestTable(u"", u"", name, std::move(set)))));
}

QualifiedColumnName Name(const char16_t* table, const char16_t* column) {
    return QualifiedColumnName{orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(table),
                               orvex_wstring(column)};
}

// Columns a, b, then c0 to c59, then the extra names.
std::vector<std::u16string> TableSymbolsWideColumns(std::initializer_list<std::u16string> extra) {
    std::vector<std::u16string> columns{u"a", u"b"};
    for (int i = 0; i < 60; ++i) {
        const std::string name = "c" + std::to_string(i);
        columns.emplace_back(name.begin(), name.end());
    }
    columns.insert(columns.end(), extra);
    return columns;
}

TEST(AETableSymbols, AddRefusesNamesTheBlockCannotTellApart) {
    const struct {
        const char* name;
        bool caseSensitive;
        std::vector<std::u16string> columns;
        std::string error;  // empty: accepted
    } cases[] = {
        {"distinct columns", false, {u"a", u"b"}, ""},
        {"unnamed third column", false, {u"a", u"b", u""}, "NoColumnNameSpecified | 3 | d"},
        {"folded duplicate", false, {u"a", u"b", u"A"}, "DuplicatedColumnName | a | d"},
        // Every column is checked for a name before any is checked for a repeat.
        {"unnamed after a repeat", false, {u"a", u"A", u""}, "NoColumnNameSpecified | 3 | d"},
        {"exact names differ", true, {u"a", u"b", u"A"}, ""},
        // ASCII names and names ICU folds meet under one key: the Kelvin sign folds to k, sharp s to ss.
        {"Kelvin sign and k", false, {u"k", u"\u212a"}, "DuplicatedColumnName | k | d"},
        {"sharp s and SS", false, {u"STRASSE", u"stra\u00dfe"}, "DuplicatedColumnName | STRASSE | d"},
        {"accented letters",
         false,
         {u"\u00c9t\u00e9", u"\u00e9T\u00c9"},
         "DuplicatedColumnName | \u00c9t\u00e9 | d"},
        // The first column that a later one repeats is named, as a pairwise scan would find it.
        {"first repeated column", false, {u"a", u"b", u"c", u"b", u"a"}, "DuplicatedColumnName | a | d"},
        // Names alike in length and first letter are told apart by the rest.
        {"alike names", false, {u"ab", u"ac", u"ad", u"AD", u"AB"}, "DuplicatedColumnName | ab | d"},
        {"alike names differ", false, {u"ab", u"ac", u"ad", u"ae"}, ""},
        // A wide table is checked through a set of the names seen, with the same answers.
        {"wide, first repeated column", false, TableSymbolsWideColumns({u"B", u"X", u"A"}),
         "DuplicatedColumnName | a | d"},
        {"wide, exact names differ", true, TableSymbolsWideColumns({u"B", u"A"}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AETableSymbols symbols(c.caseSensitive);
        AutoPtr<AETable> table = SymbolsTable(u"d", c.columns);
        if (c.error.empty()) {
            symbols.Add(table.get());
            EXPECT_EQ(symbols.GetRelationCount(), 1u);
        } else {
            EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(table.get()); }), c.error);
            EXPECT_EQ(symbols.GetRelationCount(), 0u);
        }
    }
}

TEST(AETableSymbols, CorrelationNamesFollowTheCaseRule) {
    for (const bool caseSensitive : {false, true}) {
        SCOPED_TRACE(caseSensitive);
        AETableSymbols symbols(caseSensitive);
        AutoPtr<AETable> first = SymbolsTable(u"T", {u"a"});
        AutoPtr<AETable> second = SymbolsTable(u"t", {u"a"});
        symbols.Add(first.get());
        if (caseSensitive) {
            symbols.Add(second.get());
            EXPECT_EQ(symbols.GetRelationCount(), 2u);
        } else {
            EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(second.get()); }),
                      "TableOrCorNameNotUnique | t");
        }
    }
}

// The relations list keeps a few relations in place and moves to the heap past them: a refusal after
// the move leaves every relation added before it findable.
TEST(AETableSymbols, ARefusedRelationAfterManyLeavesTheOthers) {
    AETableSymbols symbols(false);
    std::vector<AutoPtr<AETable>> tables;
    for (const char16_t* name : {u"t1", u"t2", u"t3", u"t4", u"t5", u"t6"}) {
        tables.push_back(SymbolsTable(name, {std::u16string(u"c") + name}));
        symbols.Add(tables.back().get());
    }
    AutoPtr<AETable> again = SymbolsTable(u"T6", {u"x"});
    EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(again.get()); }), "TableOrCorNameNotUnique | T6");
    ASSERT_EQ(symbols.GetRelationCount(), 6u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(symbols.GetRelations()[i], tables[i].get());
    }
    AEColumnInfo info;
    EXPECT_TRUE(symbols.FindQColumn(Name(u"t6", u"ct6"), info));
    EXPECT_EQ(info.m_namedRelation, tables[5].get());
}

TEST(AETableSymbols, WideTableWithALateDuplicateIsRefused) {
    std::vector<std::u16string> columns;
    for (int i = 0; i < 5000; ++i) {
        std::string name = "c" + std::to_string(i);
        columns.emplace_back(name.begin(), name.end());
    }
    columns.back() = u"C17";
    AETableSymbols symbols(false);
    AutoPtr<AETable> table = SymbolsTable(u"wide", columns);
    EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(table.get()); }), "DuplicatedColumnName | c17 | wide");
}

TEST(AETableSymbols, FindQColumnResolvesOrExplains) {
    AETableSymbols symbols(false);
    AutoPtr<AETable> t = SymbolsTable(u"t", {u"a", u"b"});
    AutoPtr<AETable> u = SymbolsTable(u"u", {u"b", u"c"});
    AutoPtr<AETable> v = SymbolsTable(u"v", {u"d"});
    symbols.Add(t.get());
    symbols.Add(u.get());
    symbols.Add(v.get());

    AEColumnInfo info;
    EXPECT_TRUE(symbols.FindQColumn(Name(u"", u"c"), info));
    EXPECT_EQ(info.m_namedRelation, u.get());
    EXPECT_EQ(info.m_columnNumber, 1);
    EXPECT_FALSE(symbols.FindQColumn(Name(u"", u"zz"), info));
    EXPECT_FALSE(symbols.FindQColumn(Name(u"w", u"a"), info));

    EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.FindQColumn(Name(u"", u"b"), info); }),
              "NonUniqueColRef | b");
    // The qualifier names t, which lacks the column: refused at once though v has d.
    EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.FindQColumn(Name(u"t", u"d"), info); }),
              "MultiPartColNameNotBound | t.d");
    QualifiedColumnName schemaOnly = Name(u"", u"a");
    schemaOnly.m_schemaName = orvex_wstring(u"s");
    EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.FindQColumn(schemaOnly, info); }),
              "MultiPartColNameNotBound | s..a");

    // An ON condition searches only its join's operands, a run of the block's relations.
    EXPECT_TRUE(symbols.FindQColumnAmong(1, 2, Name(u"", u"b"), info));
    EXPECT_EQ(info.m_namedRelation, u.get());
    EXPECT_EQ(info.m_columnNumber, 0);
    EXPECT_FALSE(symbols.FindQColumnAmong(0, 1, Name(u"", u"c"), info));
    EXPECT_FALSE(symbols.FindQColumnAmong(3, 0, Name(u"", u"c"), info));
    Testing::ExpectInvalidArgument([&] { symbols.FindQColumnAmong(2, 2, Name(u"", u"c"), info); });
    Testing::ExpectInvalidArgument([&] { symbols.FindQColumnAmong(4, 0, Name(u"", u"c"), info); });
}

// Lookups match as the names' comparison without case does (full case folding), in narrow relations and
// in wide ones, which are searched through a set of their names.
TEST(AETableSymbols, LookupsMatchNamesUnderTheCaseRule) {
    const std::vector<std::u16string> narrow{u"id", u"stra\u00dfe", u"\u212a", u"Mixed"};
    const std::vector<std::u16string> wide = TableSymbolsWideColumns({u"stra\u00dfe", u"Mixed"});
    const struct {
        bool caseSensitive;
        const std::vector<std::u16string>* columns;
        const char16_t* sought;
        int expected;  // -1: not found
    } cases[] = {
        {false, &narrow, u"ID", 0},    {false, &narrow, u"STRASSE", 1}, {false, &narrow, u"k", 2},
        {false, &narrow, u"mIXED", 3}, {false, &narrow, u"zz", -1},     {true, &narrow, u"ID", -1},
        {true, &narrow, u"Mixed", 3},  {false, &wide, u"C59", 61},      {false, &wide, u"Strasse", 62},
        {false, &wide, u"MIXED", 63},  {false, &wide, u"c60", -1},      {true, &wide, u"mixed", -1},
        {true, &wide, u"Mixed", 63},   {false, &wide, u"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orvex_wstring(c.sought).GetAsEncodedString(Support::ENC_UTF8));
        AETableSymbols symbols(c.caseSensitive);
        AutoPtr<AETable> table = SymbolsTable(u"t", *c.columns);
        symbols.Add(table.get());
        AEColumnInfo info;
        EXPECT_EQ(symbols.FindQColumn(Name(u"", c.sought), info), c.expected >= 0);
        if (c.expected >= 0) {
            EXPECT_EQ(info.m_columnNumber, c.expected);
        }
    }
}

// A qualifier and a second relation's name meet the relation's name as columns do: by full case folding
// without case, unit by unit with it.
TEST(AETableSymbols, QualifiersAndReferenceNamesMatchUnderTheCaseRule) {
    const struct {
        bool caseSensitive;
        const char16_t* qualifier;
        bool found;
    } cases[] = {
        {false, u"STRASSE", true}, {false, u"stra\u00dfe", true}, {false, u"strass", false},
        {true, u"STRASSE", false}, {true, u"Stra\u00dfe", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orvex_wstring(c.qualifier).GetAsEncodedString(Support::ENC_UTF8));
        AETableSymbols symbols(c.caseSensitive);
        AutoPtr<AETable> table = SymbolsTable(u"Stra\u00dfe", {u"id"});
        symbols.Add(table.get());
        AEColumnInfo info;
        EXPECT_EQ(symbols.FindQColumn(Name(c.qualifier, u"id"), info), c.found);
        EXPECT_EQ(symbols.ContainsName(orvex_wstring(c.qualifier)), c.found);
        AutoPtr<AETable> namesake = SymbolsTable(c.qualifier, {u"id"});
        if (c.found) {
            EXPECT_ANY_THROW(symbols.Add(namesake.get()));
        } else {
            symbols.Add(namesake.get());
            EXPECT_TRUE(symbols.FindQColumn(Name(c.qualifier, u"id"), info));
            EXPECT_EQ(info.m_namedRelation, namesake.get());
        }
    }
}

// Names long enough, and relations enough, that the keys outgrow the room kept in the object, with a
// wide relation (searched through its own set) between narrow ones: every relation keeps finding its
// own columns, qualified or not, and a name all of them have stays ambiguous.
TEST(AETableSymbols, ManyRelationsWithLongNamesKeepTheirOwnKeys) {
    const std::u16string padding(40, u'q');
    const int relationCount = 9;
    const int wideRelation = 4;
    AETableSymbols symbols(false);
    std::vector<AutoPtr<AETable>> tables;
    std::vector<std::vector<std::u16string>> columnsOf;
    for (int r = 0; r < relationCount; ++r) {
        const std::u16string tag = u"r" + std::u16string(1, static_cast<char16_t>(u'a' + r));
        std::vector<std::u16string> columns{u"id"};
        const int count = r == wideRelation ? 70 : 5;
        for (int i = 1; i < count; ++i) {
            const std::string number = std::to_string(i);
            columns.push_back(tag + padding + std::u16string(number.begin(), number.end()));
        }
        columnsOf.push_back(columns);
        tables.push_back(SymbolsTable((tag + padding).c_str(), columns));
        symbols.Add(tables.back().get());
    }
    ASSERT_EQ(symbols.GetRelationCount(), static_cast<std::size_t>(relationCount));
    for (int r = 0; r < relationCount; ++r) {
        SCOPED_TRACE(r);
        orvex_wstring tableName;
        tables[r]->GetTableName(tableName);
        orvex_wstring upperTable = tableName;
        upperTable.ToUpper();
        EXPECT_TRUE(symbols.ContainsName(upperTable));
        for (std::size_t i = 0; i < columnsOf[r].size(); ++i) {
            orvex_wstring column(columnsOf[r][i]);
            column.ToUpper();
            AEColumnInfo info;
            ASSERT_TRUE(symbols.FindQColumn(
                QualifiedColumnName{orvex_wstring(u""), orvex_wstring(u""), upperTable, column}, info));
            EXPECT_EQ(info.m_namedRelation, tables[r].get());
            EXPECT_EQ(info.m_columnNumber, i);
            if (i > 0) {
                AEColumnInfo unqualified;
                ASSERT_TRUE(symbols.FindQColumn(Name(u"", columnsOf[r][i].c_str()), unqualified));
                EXPECT_EQ(unqualified.m_namedRelation, tables[r].get());
                EXPECT_EQ(unqualified.m_columnNumber, i);
            }
        }
    }
    AEColumnInfo info;
    EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.FindQColumn(Name(u"", u"ID"), info); }),
              "NonUniqueColRef | ID");
}

// A relation refused at any check, after some of its keys were kept, leaves nothing behind: the next
// relation's keys and lookups are as if it had never been offered.
TEST(AETableSymbols, ARefusedRelationLeavesNoKeysBehind) {
    const std::u16string longName = u"a_column_name_longer_than_the_room_kept_in_the_object_for_names";
    const struct {
        const char* name;
        const char16_t* table;
        std::vector<std::u16string> columns;
        const char* error;
    } refusals[] = {
        {"reference name taken", u"T", {longName}, "TableOrCorNameNotUnique"},
        {"unnamed column", u"u", {longName, u""}, "NoColumnNameSpecified"},
        {"duplicate", u"u", {longName, u"x", u"X"}, "DuplicatedColumnName"},
        {"wide duplicate", u"u", TableSymbolsWideColumns({longName, u"A"}), "DuplicatedColumnName"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        AETableSymbols symbols(false);
        AutoPtr<AETable> first = SymbolsTable(u"t", {u"a", u"b"});
        symbols.Add(first.get());
        AutoPtr<AETable> refused = SymbolsTable(refusal.table, refusal.columns);
        EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(refused.get()); }).rfind(refusal.error, 0), 0u);
        EXPECT_EQ(symbols.GetRelationCount(), 1u);
        EXPECT_FALSE(symbols.ContainsName(orvex_wstring(u"u")));
        AEColumnInfo info;
        EXPECT_FALSE(symbols.FindQColumn(Name(u"", longName.c_str()), info));

        AutoPtr<AETable> next = SymbolsTable(u"u", TableSymbolsWideColumns({u"y"}));
        symbols.Add(next.get());
        EXPECT_TRUE(symbols.FindQColumn(Name(u"", u"Y"), info));
        EXPECT_EQ(info.m_namedRelation, next.get());
        EXPECT_EQ(info.m_columnNumber, 62);
        EXPECT_TRUE(symbols.FindQColumn(Name(u"U", u"c0"), info));
        EXPECT_EQ(info.m_columnNumber, 2);
        EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.FindQColumn(Name(u"", u"b"), info); }),
                  "NonUniqueColRef | b");
    }
}

// A relation without a reference name has no key for it: only the full comparison tells it apart, so
// NULL meets NULL but not the empty name, and a qualifier never names it.
TEST(AETableSymbols, ARelationWithoutNameIsComparedInFull) {
    AETableSymbols symbols(false);
    AutoPtr<AETable> nameless = SymbolsTable(nullptr, {u"a"});
    AutoPtr<AETable> empty = SymbolsTable(u"", {u"b"});
    symbols.Add(nameless.get());
    EXPECT_TRUE(symbols.ContainsName(orvex_wstring()));
    EXPECT_FALSE(symbols.ContainsName(orvex_wstring(u"")));
    symbols.Add(empty.get());
    EXPECT_TRUE(symbols.ContainsName(orvex_wstring(u"")));

    AutoPtr<AETable> secondNameless = SymbolsTable(nullptr, {u"c"});
    EXPECT_EQ(
        Testing::ErrorTextOf([&] { symbols.Add(secondNameless.get()); }).rfind("TableOrCorNameNotUnique", 0),
        0u);
    AEColumnInfo info;
    EXPECT_TRUE(symbols.FindQColumn(Name(u"", u"A"), info));
    EXPECT_EQ(info.m_namedRelation, nameless.get());
    EXPECT_TRUE(symbols.FindQColumn(Name(u"", u"b"), info));
    EXPECT_EQ(info.m_namedRelation, empty.get());
    EXPECT_FALSE(symbols.FindQColumn(Name(u"x", u"a"), info));
}

// Derived column names replace the source's in the keys: the new names are found, the old ones not.
TEST(AETableSymbols, DerivedColumnNamesAreTheOnesKeyed) {
    AETableSymbols symbols(false);
    AutoPtr<AETable> table = SymbolsTable(u"t", {u"a", u"b"});
    table->SetCorrelationName(orvex_wstring(u"d"));
    table->OverrideColumnNames({orvex_wstring(u"x"), orvex_wstring(u"\u00c9t\u00e9")}, false);
    symbols.Add(table.get());
    AEColumnInfo info;
    EXPECT_TRUE(symbols.FindQColumn(Name(u"D", u"\u00e9T\u00c9"), info));
    EXPECT_EQ(info.m_columnNumber, 1);
    EXPECT_FALSE(symbols.FindQColumn(Name(u"", u"a"), info));
    EXPECT_FALSE(symbols.FindQColumn(Name(u"", u"b"), info));
}

using WalkedColumn = std::pair<AENamedRelationalExpr*, uint16_t>;

// The columns the iterator gives until it has none, each step checked against the count it promised.
std::vector<WalkedColumn> WalkColumns(AEColumnIterator& iterator) {
    const uint64_t total = iterator.GetRemainingCount();
    std::vector<WalkedColumn> walked;
    while (iterator.HasMore()) {
        EXPECT_EQ(iterator.GetRemainingCount(), total - walked.size());
        const AEColumnInfo info = iterator.Next();
        walked.emplace_back(info.m_namedRelation, info.m_columnNumber);
    }
    EXPECT_EQ(walked.size(), total);
    return walked;
}

TEST(AEColumnIterator, WalksEachRelationsColumnsInOrder) {
    AutoPtr<AETable> first = SymbolsTable(u"f", {u"a", u"b"});
    AutoPtr<AETable> second = SymbolsTable(u"s", {u"c", u"d", u"e"});
    AENamedRelationalExpr* const relations[] = {first.get(), second.get()};
    AEColumnIterator iterator(relations, relations + 2);
    const std::vector<WalkedColumn> expected{
        {first.get(), 0}, {first.get(), 1}, {second.get(), 0}, {second.get(), 1}, {second.get(), 2}};
    EXPECT_EQ(WalkColumns(iterator), expected);
    EXPECT_EQ(iterator.GetRemainingCount(), 0u);
    Testing::ExpectRefusal([&] { iterator.Next(); }, "InvalidOperation", "Next");
    Testing::ExpectInvalidArgument([&] { AEColumnIterator(relations + 2, relations + 2); });
}

// Each relation's column count is the one the walk reached: a shorter or empty relation after a longer
// one ends where its own columns do.
TEST(AEColumnIterator, PassesOverRelationsWithoutColumns) {
    AutoPtr<AETable> empty = SymbolsTable(u"e", {});
    AutoPtr<AETable> wide = SymbolsTable(u"w", {u"a", u"b", u"c"});
    AutoPtr<AETable> narrow = SymbolsTable(u"n", {u"d"});
    AENamedRelationalExpr* const relations[] = {empty.get(), wide.get(), empty.get(), narrow.get(),
                                                empty.get()};
    AEColumnIterator iterator(relations, relations + 5);
    const std::vector<WalkedColumn> expected{
        {wide.get(), 0}, {wide.get(), 1}, {wide.get(), 2}, {narrow.get(), 0}};
    EXPECT_EQ(WalkColumns(iterator), expected);
    AENamedRelationalExpr* const onlyEmpty[] = {empty.get()};
    EXPECT_FALSE(AEColumnIterator(onlyEmpty, onlyEmpty + 1).HasMore());
}

}  // namespace
}  // namespace Orvex::SQLEngine
