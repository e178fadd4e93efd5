#include "SQLEngine/Materializer/ETTableMaterializer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Materializer/ETJoinMaterializer.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestIndex.h"
#include "tests/SQLEngine/Materializer/RelationalTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

struct TableCase {
    // Engine properties 2 (rows through a cache) and 9 (indexes), as the connection gives them.
    const char16_t* cacheRows;
    const char16_t* useIndexes;
    const char* sql;
    const char* tree;
};

// Only exactly "Y" counts; the data engine's tables offer no index, so asking for one reads the table
// plainly; a table read again under a join keeps its rows whatever the properties say.
TEST(ETTableMaterializer, ReadsThroughACacheWhenAskedExactlyOrWhenReadAgain) {
    const TableCase cases[] = {
        {u"N", u"N", "SELECT t.b FROM t", "P(T)"},
        {u"Y", u"N", "SELECT t.b FROM t", "P(C(T))"},
        {u"y", u"N", "SELECT t.b FROM t", "P(T)"},
        {u"YES", u"N", "SELECT t.b FROM t", "P(T)"},
        {u"N", u"Y", "SELECT t.b FROM t WHERE t.a = 2", "P(S(T))"},
        {u"Y", u"Y", "SELECT t.b FROM t WHERE t.a = 2", "P(S(C(T)))"},
        {u"N", u"N", "SELECT t.b FROM u JOIN t ON t.a = u.a", "P(J(T, C(T)))"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(Utf8(Support::orvex_wstring(c.cacheRows)) + " " +
                     Utf8(Support::orvex_wstring(c.useIndexes)) + " " + c.sql);
        MaterializedQuery m;
        m.engine.Test().SetEngineSwitch(2, c.cacheRows);
        m.engine.Test().SetEngineSwitch(9, c.useIndexes);
        ASSERT_EQ(m.Build(c.sql), "no error");
        EXPECT_EQ(ETPlanText(m.root.get()), c.tree);
        // Columns find the node that reads the table through the table node.
        for (AETreeWalker walker(m.statement); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_TABLE) {
                ETRelationalExpr* read = node->GetAsRelationalExpr()->GetETRelationalExpr();
                ASSERT_NE(read, nullptr);
                EXPECT_TRUE(read->GetNodeType() == 62 || read->GetNodeType() == 41);
            }
        }
    }
}

TEST(ETTableMaterializer, CachedTablesYieldTheSameRows) {
    MaterializedQuery m;
    m.engine.Test().SetEngineSwitch(2, u"Y");
    ASSERT_EQ(m.Build("SELECT t.b, u.c FROM t LEFT JOIN u ON t.a = u.a WHERE t.b > 10"), "no error");
    EXPECT_EQ(m.Rows(), (std::vector<IntRow>{{20, 5}, {20, 6}, {21, 5}, {21, 6}, {30, std::nullopt}}));
}

// t's conjuncts of a built "SELECT t.b FROM t WHERE ..." and the table node, with indexes on t added.
struct IndexedTableQuery {
    MaterializedQuery m;
    AETable* table = nullptr;
    std::vector<AEBooleanExpr*> conjuncts;
    AEIndexablePredicateList predicates;

    explicit IndexedTableQuery(const std::string& where) {
        EXPECT_EQ(m.Build("SELECT t.b FROM t WHERE " + where), "no error");
        table = FindNodeOfType(m.statement, AE_NT_TABLE)->GetAsRelationalExpr()->GetAsTable();
        std::vector<AEBooleanExpr*> pending{
            FindNodeOfType(m.statement, AE_NT_SELECT)->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond()};
        while (!pending.empty()) {
            AEBooleanExpr* condition = pending.back();
            pending.pop_back();
            if (condition->GetNodeType() == AE_NT_AND) {
                pending.push_back(condition->GetChild(1)->GetAsBooleanExpr());
                pending.push_back(condition->GetChild(0)->GetAsBooleanExpr());
            } else {
                conjuncts.push_back(condition);
            }
        }
        AEIndexUtilities::ExtractIndexablePredicates(table, conjuncts, predicates);
    }
    // An index on the named columns of t, kept by the table.
    Testing::TestIndex* AddIndex(const char16_t* name, std::vector<uint16_t> columns) {
        DSI::IColumns* tableColumns = table->GetTable()->GetSelectColumns();
        DSIExtIndexColumnList keys;
        std::vector<std::pair<uint16_t, uint16_t>> columnMap;
        for (uint16_t position = 0; position < columns.size(); ++position) {
            keys.emplace_back(new DSIExtIndexColumn(tableColumns->GetColumn(columns[position]), 0));
            columnMap.emplace_back(columns[position], position);
        }
        Support::AutoPtr<Testing::TestIndex> made(
            new Testing::TestIndex(name, false, false, std::move(keys)));
        made->m_columnMap = std::move(columnMap);
        Testing::TestIndex* kept = made.get();
        static_cast<DSIExtIndexMetadataList*>(table->GetTable()->GetIndexMetadataList())
            ->AddIndex(Support::AutoPtr<IIndexMetadata>(made.release()));
        return kept;
    }
};

struct KeyMatchCase {
    const char* where;
    bool allowsPartialKey;
    bool seeksNull;
    // The kinds of the matched predicates in key order; none when the key does not match.
    std::vector<int32_t> kinds;
};

// Key (a, b): equalities and IS NULL continue the seek, a range or IS NOT NULL ends it and is preferred
// on its column; a key whose first column is unmatched, or a partial key where none is allowed, fails.
TEST(ETTableMaterializer, MatchesKeyColumnsInOrder) {
    const KeyMatchCase cases[] = {
        {"t.a = 1 AND t.b = 2", true, true, {1, 1}},
        {"t.a = 1 AND t.b > 2", true, true, {1, 2}},
        {"t.a > 1 AND t.b = 2", true, true, {2}},
        {"t.b = 2", true, true, {}},
        {"t.a = 1", true, true, {1}},
        {"t.a = 1", false, true, {}},
        {"t.a = 1 AND t.b > 2", false, true, {}},
        {"t.a = 1 AND t.b = 2", false, true, {1, 1}},
        {"t.a = 1 AND t.a > 0", true, true, {2}},
        {"t.a IS NULL AND t.b = 3", true, true, {4, 1}},
        {"t.a IS NULL", true, false, {}},
        {"t.a IS NOT NULL AND t.b = 1", true, true, {8}},
    };
    for (const KeyMatchCase& c : cases) {
        SCOPED_TRACE(std::string(c.where) + (c.allowsPartialKey ? "" : ", no partial key") +
                     (c.seeksNull ? "" : ", no IS NULL seek"));
        IndexedTableQuery query(c.where);
        Testing::TestIndex* index = query.AddIndex(u"iab", {0, 1});
        index->m_partialKey = c.allowsPartialKey;
        const bool seeksNull = c.seeksNull;
        index->m_seeksNull = [seeksNull](uint16_t) { return seeksNull; };
        std::vector<AEIndexablePredicate*> matched;
        ETTableMaterializer materializer(query.m.materializer.get());
        EXPECT_EQ(materializer.MatchIndexKey(query.table, index, query.predicates, {}, matched),
                  !c.kinds.empty());
        std::vector<int32_t> kinds;
        for (AEIndexablePredicate* predicate : matched) {
            kinds.push_back(predicate->GetPredicateKind());
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

// A preferred index first, then more matched key columns, then bookmarks, then covering; an index that
// neither covers nor keeps bookmarks is no candidate.
TEST(ETTableMaterializer, OrdersIndexCandidates) {
    auto order = [](bool preferA) {
        IndexedTableQuery query("t.a = 1 AND t.b = 2");
        query.AddIndex(u"ia", {0})->m_preferred = preferA;
        query.AddIndex(u"iab", {0, 1});
        query.AddIndex(u"iab_covering", {0, 1})->m_bookmarks = false;
        query.AddIndex(u"ib_useless", {1})->m_bookmarks = false;
        query.AddIndex(u"ia_unusable", {0})->m_usable = false;
        ETTableMaterializer materializer(query.m.materializer.get());
        std::vector<std::string> names;
        for (const ETTableMaterializer::IndexCandidate& candidate :
             materializer.GetIndexCandidates(query.table, true, query.conjuncts, query.predicates)) {
            names.push_back(Utf8(candidate.m_index->GetName()));
        }
        return names;
    };
    EXPECT_EQ(order(false), (std::vector<std::string>{"iab", "iab_covering", "ia"}));
    EXPECT_EQ(order(true), (std::vector<std::string>{"ia", "iab", "iab_covering"}));
}

struct GeneratorShapeCase {
    const char* where;
    uint16_t segments;
    // DSIEXT_CONDITION_NONE for none; for a range, the two bound types.
    DSIExtColumnConditionType last;
    DSIExtRangeBoundType lower;
    DSIExtRangeBoundType upper;
};

// The matched predicates of key (a, b) become equality values, then a range or not-null condition.
TEST(ETTableMaterializer, BuildsSeekConditionsFromTheMatchedPredicates) {
    const DSIExtRangeBoundType none = DSIEXT_BOUND_UNBOUNDED;
    const GeneratorShapeCase cases[] = {
        {"t.a = 1 AND t.b = 2", 2, DSIEXT_CONDITION_NONE, none, none},
        {"t.a = 1", 1, DSIEXT_CONDITION_NONE, none, none},
        {"t.a > 1", 0, DSIEXT_CONDITION_RANGE, DSIEXT_BOUND_EXCLUSIVE, none},
        {"t.a = 2 AND t.b <= 30 AND t.b > 1", 1, DSIEXT_CONDITION_RANGE, DSIEXT_BOUND_EXCLUSIVE,
         DSIEXT_BOUND_INCLUSIVE},
        {"t.a IS NULL AND t.b >= 5", 1, DSIEXT_CONDITION_RANGE, DSIEXT_BOUND_INCLUSIVE, none},
        {"t.a IS NOT NULL", 0, DSIEXT_CONDITION_NOT_NULL, none, none},
    };
    for (const GeneratorShapeCase& c : cases) {
        SCOPED_TRACE(c.where);
        IndexedTableQuery query(c.where);
        Testing::TestIndex* index = query.AddIndex(u"iab", {0, 1});
        std::vector<AEIndexablePredicate*> matched;
        ETTableMaterializer materializer(query.m.materializer.get());
        ASSERT_TRUE(materializer.MatchIndexKey(query.table, index, query.predicates, {}, matched));
        Support::AutoPtr<ETSeekConditionGenerator> generator =
            materializer.CreateSeekConditionGenerator(query.table, index, matched);
        generator->Open();
        // Without values to read the first condition is as built: unchanged.
        ASSERT_NE(generator->GenerateSeekCondition(), ET_SEEK_CONDITION_NO_MATCH);
        DSIExtSeekCondition* condition = generator->GetGeneratedSeekCondition();
        EXPECT_EQ(condition->GetSegmentCount(), c.segments);
        if (c.last == DSIEXT_CONDITION_NONE) {
            EXPECT_FALSE(condition->HasLastColumnCondition());
        } else {
            ASSERT_TRUE(condition->HasLastColumnCondition());
            EXPECT_EQ(condition->GetLastColumnCondition()->GetType(), c.last);
        }
        if (c.last == DSIEXT_CONDITION_RANGE) {
            const DSIExtColumnRangeCondition* range = condition->GetLastColumnCondition()->GetAsColumnRange();
            EXPECT_EQ(range->GetMinimumBoundType(), c.lower);
            EXPECT_EQ(range->GetMaximumBoundType(), c.upper);
        }
        generator->Close();
    }
    IndexedTableQuery query("t.a = 1");
    EXPECT_EQ(RefusalOf([&] {
                  ETTableMaterializer(query.m.materializer.get())
                      .CreateSeekConditionGenerator(query.table, query.AddIndex(u"ia", {0}), {});
              }),
              "InvalidArgument");
}

TEST(ETTableMaterializer, RefusesANullMaterializer) {
    EXPECT_EQ(RefusalOf([] { ETTableMaterializer materializer(nullptr); }), "InvalidArgument");
    EXPECT_EQ(RefusalOf([] { ETJoinMaterializer materializer(nullptr); }), "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
