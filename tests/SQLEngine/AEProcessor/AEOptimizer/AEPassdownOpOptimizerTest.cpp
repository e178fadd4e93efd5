#include "SQLEngine/AEProcessor/AEOptimizer/AEPassdownOpOptimizer.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AEProcessor/AEOptimizer/ScriptedDataSource.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using namespace Testing;

// Conditions put together by hand from t.a = 1 to t.a = 4.
class PassdownConditionTest : public ::testing::Test {
protected:
    PassdownConditionTest()
        : m_root(m_engine.Statement("SELECT * FROM t WHERE a = 1 OR a = 2 OR a = 3 OR a = 4")) {}

    AutoPtr<AEBooleanExpr> C(int k) {
        return AutoPtr<AEBooleanExpr>(FindCondition(m_root, "t.a=" + std::to_string(k))->Clone());
    }
    static AutoPtr<AEBooleanExpr> And(AutoPtr<AEBooleanExpr> left, AutoPtr<AEBooleanExpr> right) {
        return AutoPtr<AEBooleanExpr>(new AEAnd(std::move(left), std::move(right)));
    }

    PlanEngine m_engine;
    AEStatement* m_root;
    ScriptedDataSource m_source;
};

TEST_F(PassdownConditionTest, RemovesWhatTheHandlerTookOnlyWithAResult) {
    struct ConditionCase {
        const char* name;
        AutoPtr<AEBooleanExpr> condition;
        std::set<std::string> accepted;
        bool result;
        // What is left in the slot, and the calls the handler saw.
        const char* left;
        std::vector<std::string> calls;
    };
    ConditionCase cases[] = {
        {"WholeSingle", C(1), {"t.a=1"}, true, "_", {"offer t.a=1", "take"}},
        {"SomeClauses",
         And(C(1), And(C(2), C(3))),
         {"t.a=1", "t.a=3"},
         true,
         "t.a=2",
         {"offer (t.a=1 & (t.a=2 & t.a=3))", "offer t.a=1", "offer t.a=2", "offer t.a=3", "take"}},
        {"BalancedTree",
         And(And(C(1), C(2)), And(C(3), C(4))),
         {"t.a=2", "t.a=3"},
         true,
         "(t.a=1 & t.a=4)",
         {"offer ((t.a=1 & t.a=2) & (t.a=3 & t.a=4))", "offer t.a=1", "offer t.a=2", "offer t.a=3",
          "offer t.a=4", "take"}},
        {"EveryClause",
         And(C(1), C(2)),
         {"t.a=1", "t.a=2"},
         true,
         "_",
         {"offer (t.a=1 & t.a=2)", "offer t.a=1", "offer t.a=2", "take"}},
        {"AcceptedWithoutResult",
         And(C(1), C(2)),
         {"t.a=1"},
         false,
         "(t.a=1 & t.a=2)",
         {"offer (t.a=1 & t.a=2)", "offer t.a=1", "offer t.a=2", "take"}},
        {"OrIsOneClause",
         AutoPtr<AEBooleanExpr>(new AEOr(C(1), C(2))),
         {},
         true,
         "(t.a=1 | t.a=2)",
         {"offer (t.a=1 | t.a=2)", "take"}},
    };
    for (ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDataSource source;
        source.m_accepted = c.accepted;
        source.m_filterResult = c.result;
        AutoPtr<IConditionHandler> handler =
            source.CreateFilterHandler(MakeTable(u"", u"", u"t", {u"a", u"b"}));
        source.m_calls.clear();
        Support::SharedPtr<DSIExtResultSet> result =
            AEOptimizerUtils::PassdownCondition(*handler, c.condition);
        EXPECT_EQ(static_cast<bool>(result), c.result);
        EXPECT_EQ(PlanText(c.condition.get()), c.left);
        EXPECT_EQ(source.m_calls, c.calls);
    }
}

struct PassdownCase {
    const char* name;
    const char* sql;
    std::function<void(ScriptedDataSource&)> script;
    // The plan afterwards, and the calls the data source saw.
    const char* plan;
    std::vector<std::string> calls;
};

void RunPassdownCases(const std::vector<PassdownCase>& cases) {
    for (const PassdownCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.sql);
        PlanEngine engine;
        AEStatement* root = engine.Statement(c.sql);
        ASSERT_NE(root, nullptr);
        ScriptedDataSource source;
        if (c.script) {
            c.script(source);
        }
        const std::string refusal = RefusalOf([&] { AEPassdownOpOptimizer(&source).Optimize(root); });
        EXPECT_EQ(refusal == "no error" ? PlanText(root) : refusal, c.plan);
        EXPECT_EQ(source.m_calls, c.calls);
    }
}

auto Accept(std::set<std::string> accepted) {
    return [accepted](ScriptedDataSource& source) { source.m_accepted = accepted; };
}

TEST(AEPassdownOpOptimizer, OffersFiltersAggregationsAndJoinsBottomUp) {
    RunPassdownCases({
        {"WholeFilter",
         "SELECT a FROM t WHERE t.a = 1",
         Accept({"t.a=1"}),
         "Q(P(filtered))",
         {"filter t", "offer t.a=1", "take"}},
        // The clause left stays in the selection, over the table that now reads the result.
        {"PartOfAFilter",
         "SELECT a FROM t WHERE t.a = 1 AND t.b = 2",
         Accept({"t.b=2"}),
         "Q(P(S(filtered, filtered.c=1)))",
         {"filter t", "offer (t.a=1 & t.b=2)", "offer t.a=1", "offer t.b=2", "take"}},
        {"FilterWithoutResult",
         "SELECT a FROM t WHERE t.a = 1",
         [](ScriptedDataSource& source) {
             source.m_accepted = {"t.a=1"};
             source.m_filterResult = false;
         },
         "Q(P(S(t, t.a=1)))",
         {"filter t", "offer t.a=1", "take"}},
        {"NoFilterHandler",
         "SELECT a FROM t WHERE t.a = 1",
         [](ScriptedDataSource& source) { source.m_makeFilter = false; },
         "Q(P(S(t, t.a=1)))",
         {"filter t"}},
        {"Aggregation",
         "SELECT a, COUNT(*) FROM t GROUP BY a",
         nullptr,
         "Q(P(grouped))",
         {"aggregate t", "offer aggregation"}},
        {"AggregationOverAFilterLeftInPlace",
         "SELECT a, COUNT(*) FROM t WHERE t.a = 1 AND t.b = 2 GROUP BY a",
         Accept({"t.b=2"}),
         "Q(P(G(S(filtered, filtered.c=1))))",
         {"filter t", "offer (t.a=1 & t.b=2)", "offer t.a=1", "offer t.b=2", "take"}},
        {"WholeInnerJoin",
         "SELECT t.a, u.c FROM t JOIN u ON t.a = u.a",
         Accept({"t.a=u.a"}),
         "Q(P(joined))",
         {"join t u 0", "offer t.a=u.a", "take"}},
        // What the join leaves is offered to a filter of the joined table, its columns read there.
        {"InnerJoinThenFilter",
         "SELECT t.a, u.c FROM t JOIN u ON t.a = u.a AND u.c = 2",
         Accept({"t.a=u.a", "joined.c=2"}),
         "Q(P(filtered))",
         {"join t u 0", "offer (t.a=u.a & u.c=2)", "offer t.a=u.a", "offer u.c=2", "take", "filter joined",
          "offer joined.c=2", "take"}},
        {"InnerJoinFilterTakesNothing",
         "SELECT t.a, u.c FROM t JOIN u ON t.a = u.a AND u.c = 2",
         [](ScriptedDataSource& source) {
             source.m_accepted = {"t.a=u.a"};
             source.m_filterResult = false;
         },
         "Q(P(S(joined, joined.c=2)))",
         {"join t u 0", "offer (t.a=u.a & u.c=2)", "offer t.a=u.a", "offer u.c=2", "take", "filter joined",
          "offer joined.c=2", "take"}},
        {"InnerJoinNoFilterHandler",
         "SELECT t.a, u.c FROM t JOIN u ON t.a = u.a AND u.c = 2",
         [](ScriptedDataSource& source) {
             source.m_accepted = {"t.a=u.a"};
             source.m_makeFilter = false;
         },
         "Q(P(S(joined, joined.c=2)))",
         {"join t u 0", "offer (t.a=u.a & u.c=2)", "offer t.a=u.a", "offer u.c=2", "take", "filter joined"}},
        {"LeftJoinRefused",
         "SELECT t.a, u.c FROM t LEFT JOIN u ON t.a = u.a",
         nullptr,
         "Q(P(LJ(t, u, t.a=u.a)))",
         {"join t u 1", "offer t.a=u.a"}},
        {"LeftJoinTakenWithoutResult",
         "SELECT t.a, u.c FROM t LEFT JOIN u ON t.a = u.a",
         [](ScriptedDataSource& source) {
             source.m_accepted = {"t.a=u.a"};
             source.m_joinResult = false;
         },
         "Q(P(LJ(t, u, t.a=u.a)))",
         {"join t u 1", "offer t.a=u.a", "take"}},
        {"JoinedTableCannotPlaceAColumn",
         "SELECT t.a, u.c FROM t JOIN u ON t.a = u.a",
         [](ScriptedDataSource& source) {
             source.m_accepted = {"t.a=u.a"};
             source.m_joinPlaceable = 3;
         },
         "LogicError",
         {"join t u 0", "offer t.a=u.a", "take"}},
        {"UnionNotLookedInto",
         "SELECT a FROM t WHERE t.a = 1 UNION SELECT a FROM u",
         Accept({"t.a=1"}),
         "Q(AEUnion)",
         {}},
        {"DummyTableNoOffer", "SELECT 1", nullptr, "Q(P(AEDummyTable))", {}},
    });
}

TEST(AEPassdownOpOptimizer, OffersTheWhereOfDeleteAndUpdate) {
    RunPassdownCases({
        {"DeleteWithoutWhere", "DELETE FROM t", Accept({"t.a=1"}), "AESearchedDelete", {}},
        {"UpdateWholeWhere",
         "UPDATE t SET b = 2 WHERE a = 1",
         Accept({"t.a=1"}),
         "AESearchedUpdate",
         {"filter t", "offer t.a=1", "take"}},
        {"DeleteNoHandler",
         "DELETE FROM t WHERE a = 1",
         [](ScriptedDataSource& source) { source.m_makeFilter = false; },
         "AESearchedDelete",
         {"filter t"}},
        {"Insert", "INSERT INTO t VALUES (1, 2)", Accept({"t.a=1"}), "AEInsert", {}},
    });
}

TEST(AEPassdownOpOptimizer, PointsColumnsAtTheTableThatTookTheirRelationsPlace) {
    PlanEngine engine;
    AEStatement* root =
        engine.Statement("SELECT t.b, u.c, COUNT(*) FROM t JOIN u ON t.a = u.a GROUP BY t.b, u.c");
    ScriptedDataSource source;
    source.m_accepted = {"t.a=u.a"};
    AEPassdownOpOptimizer(&source).Optimize(root);
    // The join went first and the aggregation over its table then, so the proxies read the grouped table.
    EXPECT_EQ(PlanText(root), "Q(P(grouped))");
    AENode* grouped = FindNodeOfType(root, AE_NT_TABLE);
    std::vector<uint16_t> proxies;
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            AEProxyColumn* proxy = node->GetAsValueExpr()->GetAsProxyColumn();
            EXPECT_EQ(proxy->GetRelationalExpr(), grouped);
            proxies.push_back(proxy->GetColumnNum());
        }
    }
    EXPECT_EQ(proxies, (std::vector<uint16_t>{0, 1, 2}));

    // Without an aggregation the join's table is what the select list reads: t.b at 1, u.c at 2 + 1.
    root = engine.Statement("SELECT t.b, u.c FROM t JOIN u ON t.a = u.a");
    ScriptedDataSource joinOnly;
    joinOnly.m_accepted = {"t.a=u.a"};
    AEPassdownOpOptimizer(&joinOnly).Optimize(root);
    AENode* joined = FindNodeOfType(root, AE_NT_TABLE);
    std::vector<uint16_t> columns;
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_COLUMN) {
            AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            EXPECT_EQ(column->GetNamedRelationalExpr(), joined);
            columns.push_back(column->GetColumnNum());
        }
    }
    EXPECT_EQ(columns, (std::vector<uint16_t>{1, 3}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
