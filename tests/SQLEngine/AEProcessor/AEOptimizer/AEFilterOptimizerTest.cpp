#include "SQLEngine/AEProcessor/AEOptimizer/AEFilterOptimizer.h"

#include <chrono>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/SECancelFlag.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AETree/SmallStack.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

struct FilterCase {
    const char* sql;
    // The plan after the pass.
    const char* plan;
};

std::string FilterOptimized(PlanEngine& engine, const char* sql) {
    AEStatement* root = engine.Statement(sql);
    if (root == nullptr) {
        return "not built";
    }
    DSIExtPassdownInformation information;
    AEFilterOptimizer(engine.Context(), &information).Optimize(root);
    return PlanText(root);
}

void ExpectFilterPlans(const std::vector<FilterCase>& cases) {
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.sql);
        PlanEngine engine;
        EXPECT_EQ(FilterOptimized(engine, c.sql), c.plan);
    }
}

TEST(AEFilterOptimizer, MovesConditionsTowardsTheirTables) {
    ExpectFilterPlans({
        {"SELECT * FROM t WHERE t.a = 1", "Q(P(S(t, t.a=1)))"},
        {"SELECT * FROM t INNER JOIN u ON t.a = u.a WHERE t.b = 1", "Q(P(J(S(t, t.b=1), u, t.a=u.a)))"},
        {"SELECT * FROM t, u WHERE t.a = u.a AND u.c = 2", "Q(P(J(t, S(u, u.c=2), t.a=u.a)))"},
        {"SELECT * FROM t, u, v WHERE t.a = u.a AND u.a = v.a AND v.d = 1",
         "Q(P(J(J(t, u, t.a=u.a), S(v, v.d=1), u.a=v.a)))"},
        // A comparison between two relations of one side goes down to that side's cross join.
        {"SELECT * FROM t, u, v WHERE t.a < u.a", "Q(P(X(J(t, u, t.a<u.a), v)))"},
        {"SELECT * FROM t WHERE t.a IN (1, 2)", "Q(P(S(t, InPredicate(t.a))))"},
        {"SELECT * FROM t, u WHERE t.a IN (1, 2)", "Q(P(X(S(t, InPredicate(t.a)), u)))"},
        {"SELECT * FROM t, u WHERE t.a LIKE 'x%'", "Q(P(X(S(t, LikePredicate(t.a)), u)))"},
        {"SELECT * FROM t, u WHERE u.c IS NULL", "Q(P(X(t, S(u, NullPredicate(u.c)))))"},
        // An OR moves whole.
        {"SELECT * FROM t, u WHERE t.a = 1 OR t.b = 2", "Q(P(X(S(t, (t.a=1 | t.b=2)), u)))"},
        {"SELECT * FROM t, u WHERE t.a = 1 OR u.c = 2", "Q(P(J(t, u, (t.a=1 | u.c=2))))"},
        // NOT over a comparison becomes the opposite comparison; NOT over LIKE moves whole.
        {"SELECT * FROM t, u WHERE NOT (u.c = 2)", "Q(P(X(t, S(u, u.c<>2))))"},
        {"SELECT * FROM t, u WHERE NOT (u.c LIKE 'x%')", "Q(P(X(t, S(u, !LikePredicate(u.c)))))"},
        {"SELECT * FROM t, u WHERE NOT (t.a = 1 AND u.c = 2)", "Q(P(J(t, u, !(t.a=1 & u.c=2))))"},
    });
}

TEST(AEFilterOptimizer, LeavesInPlaceWhatMustNotMove) {
    ExpectFilterPlans({
        // Constants and parameters name no relation: a move could turn them into a matching rule. They
        // stay in the selection over the cross join, which then becomes an inner join all the same.
        {"SELECT * FROM t, u WHERE 1 = 0", "Q(P(J(t, u, 1=0)))"},
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a WHERE 1 = 0", "Q(P(S(LJ(t, u, t.a=u.a), 1=0)))"},
        {"SELECT * FROM t, u WHERE ? = 1 AND t.a = u.a", "Q(P(J(t, u, (t.a=u.a & ?=1))))"},
        {"SELECT * FROM t, u WHERE EXISTS (SELECT 1 FROM v WHERE v.a = t.a)",
         "Q(P(J(t, u, ExistsPredicate(expr))))"},
        {"SELECT * FROM t, u WHERE t.a IN (SELECT a FROM v)", "Q(P(J(t, u, InPredicate(t.a))))"},
        {"SELECT * FROM t, u WHERE u.c = (SELECT MAX(v.d) FROM v WHERE v.a = t.a)",
         "Q(P(J(t, u, u.c=expr)))"},
        {"SELECT CASE WHEN t.a = 1 THEN 1 END FROM t, u", "Q(P(X(t, u)))"},
        {"SELECT t.a, COUNT(*) FROM t, u GROUP BY t.a HAVING COUNT(*) > 1", "Q(P(S(G(X(t, u)), expr>1)))"},
        // The subquery's own condition is placed inside it, its correlation kept.
        {"SELECT * FROM t WHERE EXISTS (SELECT 1 FROM u, v WHERE u.a = t.a AND v.d = 2)",
         "Q(P(S(t, ExistsPredicate(expr))))"},
    });
}

TEST(AEFilterOptimizer, PlacesASubquerysConditionsWithinIt) {
    const FilterCase cases[] = {
        {"SELECT * FROM t WHERE EXISTS (SELECT 1 FROM u, v WHERE u.a = t.a AND v.d = 2)",
         "SQ(P(X(S(u, u.a=t.a), S(v, v.d=2))))"},
        {"SELECT * FROM (SELECT u.a, v.d FROM u, v WHERE u.a = v.a AND u.c = 1) s, t WHERE s.a = t.a",
         "SQ(P(J(S(u, u.c=1), v, u.a=v.a)))"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.sql);
        PlanEngine engine;
        AEStatement* root = engine.Statement(c.sql);
        ASSERT_NE(root, nullptr);
        DSIExtPassdownInformation information;
        AEFilterOptimizer(engine.Context(), &information).Optimize(root);
        EXPECT_EQ(PlanText(FindNodeOfType(root, AE_NT_SUBQUERY)), c.plan);
    }
}

// The condition holding a scalar subquery stays whole where it is, wherever that is; the subquery's own
// conditions are placed all the same.
TEST(AEFilterOptimizer, PlacesTheConditionsOfAScalarSubqueryThatStaysInAComparison) {
    const std::string subquery = "(SELECT MAX(v.d) FROM v, w WHERE v.a = w.a AND w.e = 1)";
    const FilterCase cases[] = {
        {"SELECT * FROM t, u WHERE u.c = ", "Q(P(J(t, u, u.c=expr)))"},
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a AND u.c = ", "Q(P(LJ(t, u, (t.a=u.a & u.c=expr))))"},
        {"SELECT * FROM t WHERE t.a = 1 OR t.b > ", "Q(P(S(t, (t.a=1 | t.b>expr))))"},
        {"SELECT * FROM t WHERE NOT (t.b LIKE 'x') AND t.a IN (1, ",
         "Q(P(S(t, (!LikePredicate(t.b) & InPredicate(t.a)))))"},
    };
    for (const FilterCase& c : cases) {
        const std::string sql =
            c.sql + subquery + (std::string(c.sql).find("IN (") != std::string::npos ? ")" : "");
        SCOPED_TRACE(sql);
        PlanEngine engine;
        AEStatement* root = engine.Statement(sql);
        ASSERT_NE(root, nullptr);
        DSIExtPassdownInformation information;
        AEFilterOptimizer(engine.Context(), &information).Optimize(root);
        EXPECT_EQ(PlanText(root), c.plan);
        EXPECT_EQ(PlanText(FindNodeOfType(root, AE_NT_VALUE_SUBQUERY)->GetChild(0)),
                  "P(G(J(v, S(w, w.e=1), v.a=w.a)))");
    }
}

// "a.k = b.k AND a.a <> 1 AND b.c <> 2 AND a.a <> 3 ...": one join condition, the rest alternately on
// either table.
std::string FilterChain(int terms) {
    std::string sql = "t.a = u.a";
    for (int i = 1; i < terms; ++i) {
        sql += (i % 2 == 0 ? " AND t.b <> " : " AND u.c <> ") + std::to_string(i);
    }
    return sql;
}

// The number of comparisons in the condition of the selection that stands as the operand, directly over
// a table; -1 for another shape. The plan's text would grow with the square of the chain's length.
int FilterConditionsOver(AENode* operand) {
    if (operand->GetNodeType() != AE_NT_SELECT || operand->GetChild(0)->GetNodeType() != AE_NT_TABLE) {
        return -1;
    }
    int count = 0;
    for (AETreeWalker walker(operand->GetChild(1)); walker.HasMore();) {
        count += walker.GetNext()->GetNodeType() == AE_NT_COMPARISON ? 1 : 0;
    }
    return count;
}

// Conditions tens of thousands of terms long, in WHERE and in ON, are placed on a 1 MB stack, each term
// where a short one goes; the pass costs time in proportion to their length, so that a few thousand
// terms take a small part of a second even in an instrumented build.
TEST(AEFilterOptimizer, PlacesLongChainsOnASmallStackInProportionalTime) {
    struct ChainCase {
        const char* name;
        std::string sql;
        int terms;
    };
    const ChainCase cases[] = {
        {"WHERE", "SELECT * FROM t, u WHERE " + FilterChain(5000), 5000},
        {"ON", "SELECT * FROM t JOIN u ON " + FilterChain(20000), 20000},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string joinCondition;
        std::pair<int, int> placed;
        double seconds = 0;
        RunOnSmallStack([&] {
            PlanEngine engine;
            AEStatement* root = engine.Statement(c.sql);
            ASSERT_NE(root, nullptr);
            DSIExtPassdownInformation information;
            const auto start = std::chrono::steady_clock::now();
            AEFilterOptimizer(engine.Context(), &information).Optimize(root);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            AENode* join = FindNodeOfType(root, AE_NT_JOIN);
            ASSERT_NE(join, nullptr);
            if (join->GetChild(2)->GetNodeType() == AE_NT_COMPARISON) {
                joinCondition = PlanText(join->GetChild(2));
            }
            placed = {FilterConditionsOver(join->GetChild(0)), FilterConditionsOver(join->GetChild(1))};
        });
        EXPECT_EQ(joinCondition, "t.a=u.a");
        EXPECT_EQ(placed, std::make_pair((c.terms - 1) / 2, c.terms / 2));
        // A pass that walked the condition again for each of its terms took minutes here.
        EXPECT_LT(seconds, 20.0);
    }
}

// Answers yes as the default does, and raises the cancel flag as it answers: a cancel that arrives while
// the first condition is moved.
class CancellingInformation : public DSIExtPassdownInformation {
public:
    explicit CancellingInformation(SECancelFlag& flag) : m_flag(flag) {}
    bool CanPushFilterIntoJoin(AEBooleanExpr*) override {
        m_flag.store(true);
        return true;
    }

private:
    SECancelFlag& m_flag;
};

TEST(AEFilterOptimizer, ACancelEndsThePassBeforeTheNextCondition) {
    PlanEngine engine;
    AEStatement* root = engine.Statement("SELECT * FROM t, u WHERE t.a = 1 AND u.c = 2 AND t.b = 3");
    ASSERT_NE(root, nullptr);
    SECancelFlag flag{false};
    CancellingInformation information(flag);
    EXPECT_EQ(RefusalOf([&] { AEFilterOptimizer(engine.Context(), &information, &flag).Optimize(root); }),
              "OperationCanceled");
    // The first condition went to its table; the others are where they were.
    EXPECT_EQ(PlanText(root), "Q(P(S(X(S(t, t.b=3), u), (t.a=1 & u.c=2))))");
}

TEST(AEFilterOptimizer, RespectsOuterJoins) {
    ExpectFilterPlans({
        // On the preserved side a filter goes below; on the null-supplying side it stays above.
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a WHERE t.b = 1", "Q(P(LJ(S(t, t.b=1), u, t.a=u.a)))"},
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a WHERE u.c = 2", "Q(P(S(LJ(t, u, t.a=u.a), u.c=2)))"},
        {"SELECT * FROM t RIGHT JOIN u ON t.a = u.a WHERE u.c = 2", "Q(P(RJ(t, S(u, u.c=2), t.a=u.a)))"},
        {"SELECT * FROM t FULL JOIN u ON t.a = u.a WHERE t.b = 1", "Q(P(S(FJ(t, u, t.a=u.a), t.b=1)))"},
        // Above an outer join under a cross join: in a selection over the outer join, not its ON.
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a, v WHERE u.c = 2",
         "Q(P(X(S(LJ(t, u, t.a=u.a), u.c=2), v)))"},
        // Not into an inner join inside the null-supplying side either.
        {"SELECT * FROM t LEFT JOIN (u JOIN v ON u.a = v.a) ON t.a = u.a WHERE u.c = v.d",
         "Q(P(S(LJ(t, J(u, v, u.a=v.a), t.a=u.a), u.c=v.d)))"},
        // ON conjuncts: one touching the preserved side stays; one on the null-supplying side only
        // may go into a join nested in that side, never to the preserved side.
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a AND u.c = 3", "Q(P(LJ(t, u, (t.a=u.a & u.c=3))))"},
        {"SELECT * FROM t LEFT JOIN (u CROSS JOIN v) ON t.a = u.a AND u.c = v.d",
         "Q(P(LJ(t, J(u, v, u.c=v.d), t.a=u.a)))"},
        {"SELECT * FROM t LEFT JOIN u ON t.a = u.a AND ? = 1", "Q(P(LJ(t, u, (t.a=u.a & ?=1))))"},
        {"SELECT * FROM t RIGHT JOIN u ON t.a = u.a WHERE ? = 1", "Q(P(S(RJ(t, u, t.a=u.a), ?=1)))"},
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine
