#include "SQLEngine/AEProcessor/AEOptimizer/AEReorderer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AEProcessor/AEOptimizer/ManyTableCommaJoin.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

struct ReorderCase {
    const char* name;
    const char* sql;
    // The relations under the WHERE selection after the pass.
    const char* chain;
};

// The selection's operand, the chain the pass rearranges.
std::string ReorderedChain(PlanEngine& engine, const std::string& sql) {
    AEStatement* root = engine.Statement(sql);
    if (root == nullptr) {
        return "not built";
    }
    AEReorderer(engine.Context()).Optimize(root);
    return PlanText(FindNodeOfType(root, AE_NT_SELECT)->GetChild(0));
}

TEST(AEReorderer, PlacesTheStrongestLinkedPairsAtTheBottom) {
    const ReorderCase cases[] = {
        // Links (v, w) twice and (t, v) once: only (v, w) is chosen, since v is then used.
        {"WorkedExample", "SELECT * FROM t, u, v, w WHERE v.a = w.a AND v.d = w.e AND t.a = v.a",
         "X(X(X(v, w), t), u)"},
        {"TwoRelationsLeftAlone", "SELECT * FROM t, u WHERE t.a = u.a", "X(t, u)"},
        {"NoColumnToColumnComparison", "SELECT * FROM t, u, v WHERE t.a = 1 AND v.d = 2", "X(X(t, u), v)"},
        {"SameRelationOrExpressionLinksNothing", "SELECT * FROM t, u, v WHERE t.a = t.b AND v.a + 1 = u.a",
         "X(X(t, u), v)"},
        {"AnyOperatorUnderOrAndNot", "SELECT * FROM t, u, v WHERE u.c = 1 OR NOT (t.a < v.a)",
         "X(X(t, v), u)"},
        {"RowValueCountsItsFirstElements", "SELECT * FROM t, u, v WHERE (t.a, u.a) = (v.a, v.d)",
         "X(X(t, v), u)"},
        {"NotInsideASubquery", "SELECT * FROM t, u, v WHERE EXISTS (SELECT 1 FROM w WHERE u.a = v.a)",
         "X(X(t, u), v)"},
        // Equal counts: the pair first compared goes lowest, the next one into the next two positions
        // (the top's right operand, then the one below) without breaking the first pair up.
        {"EqualCountsInConditionOrder", "SELECT * FROM t, u, v, w WHERE u.a = w.a AND t.a = v.a",
         "X(X(X(u, w), v), t)"},
        // Pairs sharing a relation: the stronger one only at the bottom; w, of the next pair, makes way
        // for t, which joins u.
        {"SharedRelationStrongerWins",
         "SELECT * FROM t, u, v, w WHERE t.a = u.a AND u.c = v.d AND u.a = v.a AND w.a = t.b",
         "X(X(X(u, v), t), w)"},
        // Each relation above the bottom pair joins those below it: the second pair's v, which u links,
        // before w, which only v links.
        {"LinkedRelationJoinsNext",
         "SELECT * FROM t, u, v, w WHERE t.a = u.a AND t.b = u.c AND t.a < u.c AND v.a = w.a AND v.d = w.e "
         "AND u.a = v.a",
         "X(X(X(t, u), v), w)"},
        // Listed backwards: of the second pair, t, which only u links, makes way for u, which v links.
        {"ChainListedBackwards", "SELECT * FROM w, v, u, t WHERE t.a = u.a AND u.a = v.a AND v.a = w.a",
         "X(X(X(w, v), u), t)"},
        // t stands inside a join of the chain: a pair with it is passed over, and the chain is whole.
        {"RelationInsideAJoinPassedOver",
         "SELECT * FROM t JOIN u ON t.a = u.a, v, w WHERE t.b = v.a AND t.b = v.d AND w.a = v.a",
         "X(X(J(t, u, t.a=u.a), v), w)"},
        // A bottom cross join over a join has one position only: the pair goes there and to the next,
        // then v, which the join's t links, takes the bottom one; u2 joins w.
        {"RelationInsideAJoinOthersPlaced",
         "SELECT * FROM t JOIN u ON t.a = u.a, v, w, u AS u2 WHERE t.b = v.a AND t.b = v.d AND w.a = u2.a",
         "X(X(X(J(t, u, t.a=u.a), v), w), u2)"},
    };
    for (const ReorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlanEngine engine;
        EXPECT_EQ(ReorderedChain(engine, c.sql), c.chain);
        // Run twice, the plan is the same: nothing depends on where nodes were allocated.
        PlanEngine again;
        EXPECT_EQ(ReorderedChain(again, c.sql), c.chain);
    }
}

// After the reordering and the filter pass every cross join of a many-table comma join has become a
// join, whether its comparisons chain its tables or link each to any earlier one.
TEST(AEReorderer, JoinsEachRelationOfAManyTableCommaJoinToThoseBelowIt) {
    constexpr int kRelations = 40;
    for (const bool chain : {true, false}) {
        SCOPED_TRACE(chain ? "chain" : "tree");
        PlanEngine engine;
        for (int i = 0; i < kRelations; ++i) {
            const std::string name = ManyTableName(i);
            engine.AddTable(std::u16string(name.begin(), name.end()).c_str(), {{u"k"}});
        }
        AEStatement* root = engine.Statement(ManyTableCommaJoin("*", kRelations, chain, chain ? 5 : 7));
        ASSERT_NE(root, nullptr);
        AEReorderer(engine.Context()).Optimize(root);
        DSIExtPassdownInformation information;
        AEFilterOptimizer(engine.Context(), &information).Optimize(root);
        std::map<AENodeType, int> counts;
        for (AETreeWalker walker(root); walker.HasMore();) {
            ++counts[walker.GetNext()->GetNodeType()];
        }
        EXPECT_EQ(counts[AE_NT_CROSS_JOIN], 0) << PlanText(root);
        EXPECT_EQ(counts[AE_NT_JOIN], kRelations - 1);
    }
}

TEST(AEReorderer, CountsEachLinkedPairOnce) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t, u, v WHERE t.a = u.a AND u.c > t.b AND v.a = t.a");
    AEBooleanExpr* condition = FindNodeOfType(root, AE_NT_SELECT)->GetChild(1)->GetAsBooleanExpr();
    const std::vector<AEReorderer::Link> links = AEReorderer::CountJoinLinks(condition);
    ASSERT_EQ(links.size(), 2u);
    std::vector<uint16_t> counts{links[0].count, links[1].count};
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<uint16_t>{1, 2}));
}

TEST(AEReorderer, SwapsOperandsOfOneCrossJoin) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t, u, v");
    AEReorderer::SwapRelations(FindRelation(root, "t"), FindRelation(root, "u"));
    EXPECT_EQ(PlanText(root), "Q(P(X(X(u, t), v)))");
    AEReorderer::SwapRelations(FindRelation(root, "u"), FindRelation(root, "v"));
    EXPECT_EQ(PlanText(root), "Q(P(X(X(v, t), u)))");
    AEReorderer::SwapRelations(FindRelation(root, "v"), FindRelation(root, "v"));
    EXPECT_EQ(PlanText(root), "Q(P(X(X(v, t), u)))");
}

}  // namespace
}  // namespace Orvex::SQLEngine
