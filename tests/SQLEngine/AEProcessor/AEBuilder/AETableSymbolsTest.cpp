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
            EXPECT_EQ(symbols.GetRelations().size(), 1u);
        } else {
            EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(table.get()); }), c.error);
            EXPECT_TRUE(symbols.GetRelations().empty());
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
            EXPECT_EQ(symbols.GetRelations().size(), 2u);
        } else {
            EXPECT_EQ(Testing::ErrorTextOf([&] { symbols.Add(second.get()); }),
                      "TableOrCorNameNotUnique | t");
        }
    }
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
}

TEST(AEColumnIterator, WalksEachRelationsColumnsInOrder) {
    AutoPtr<AETable> first = SymbolsTable(u"f", {u"a", u"b"});
    AutoPtr<AETable> second = SymbolsTable(u"s", {u"c", u"d", u"e"});
    const std::vector<AENamedRelationalExpr*> relations{first.get(), second.get()};
    AEColumnIterator iterator(relations.begin(), relations.end());
    std::vector<std::pair<AENamedRelationalExpr*, uint16_t>> walked;
    while (iterator.HasMore()) {
        const AEColumnInfo info = iterator.Next();
        walked.emplace_back(info.m_namedRelation, info.m_columnNumber);
    }
    const std::vector<std::pair<AENamedRelationalExpr*, uint16_t>> expected{
        {first.get(), 0}, {first.get(), 1}, {second.get(), 0}, {second.get(), 1}, {second.get(), 2}};
    EXPECT_EQ(walked, expected);
    Testing::ExpectRefusal([&] { iterator.Next(); }, "InvalidOperation", "Next");
    Testing::ExpectInvalidArgument([&] { AEColumnIterator(relations.end(), relations.end()); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
