#include "SQLEngine/AEProcessor/AEOptimizer/AECNFWalker.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using namespace Testing;

// Conditions put together by hand from the comparisons t.a = 1 to t.a = 5, so that the shape of the AND
// tree is exactly the one a case states.
class AECNFWalkerTest : public ::testing::Test {
protected:
    AECNFWalkerTest()
        : m_root(m_engine.Statement("SELECT * FROM t WHERE a = 1 OR a = 2 OR a = 3 OR a = 4 OR a = 5")) {}

    AutoPtr<AEBooleanExpr> C(int k) {
        return AutoPtr<AEBooleanExpr>(FindCondition(m_root, "t.a=" + std::to_string(k))->Clone());
    }
    static AutoPtr<AEBooleanExpr> And(AutoPtr<AEBooleanExpr> left, AutoPtr<AEBooleanExpr> right) {
        return AutoPtr<AEBooleanExpr>(new AEAnd(std::move(left), std::move(right)));
    }
    static AutoPtr<AEBooleanExpr> Or(AutoPtr<AEBooleanExpr> left, AutoPtr<AEBooleanExpr> right) {
        return AutoPtr<AEBooleanExpr>(new AEOr(std::move(left), std::move(right)));
    }
    // (1 & 2) & (3 & 4)
    AutoPtr<AEBooleanExpr> Balanced() { return And(And(C(1), C(2)), And(C(3), C(4))); }
    // 1 & (2 & 3)
    AutoPtr<AEBooleanExpr> RightDeep() { return And(C(1), And(C(2), C(3))); }

    PlanEngine m_engine;
    AEStatement* m_root;
};

std::vector<std::string> AllClauses(AECNFWalker& walker) {
    std::vector<std::string> clauses;
    while (walker.HasMoreClauses()) {
        clauses.push_back(PlanText(walker.GetNextClause()));
    }
    return clauses;
}

TEST_F(AECNFWalkerTest, ReadsClausesLeftToRightAndCountsThem) {
    struct WalkCase {
        AutoPtr<AEBooleanExpr> condition;
        std::vector<std::string> clauses;
    };
    WalkCase cases[] = {
        {C(1), {"t.a=1"}},
        {Balanced(), {"t.a=1", "t.a=2", "t.a=3", "t.a=4"}},
        {And(And(And(C(1), C(2)), C(3)), C(4)), {"t.a=1", "t.a=2", "t.a=3", "t.a=4"}},
        {And(C(1), And(C(2), And(C(3), C(4)))), {"t.a=1", "t.a=2", "t.a=3", "t.a=4"}},
        // An OR is one clause, whatever is below it, and so is a NOT.
        {Or(And(C(1), C(2)), C(3)), {"((t.a=1 & t.a=2) | t.a=3)"}},
        {And(AutoPtr<AEBooleanExpr>(new AENot(And(C(1), C(2)))), C(3)), {"!(t.a=1 & t.a=2)", "t.a=3"}},
    };
    for (WalkCase& c : cases) {
        AutoPtr<AEBooleanExpr>& slot = c.condition;
        SCOPED_TRACE(PlanText(slot.get()));
        AECNFWalker walker(slot);
        EXPECT_EQ(walker.GetClauseCount(), c.clauses.size());
        EXPECT_EQ(AllClauses(walker), c.clauses);
        EXPECT_EQ(RefusalOf([&] { walker.GetNextClause(); }), "InvalidOperation GetNextClause");
    }
    AutoPtr<AEBooleanExpr> empty;
    EXPECT_EQ(RefusalOf([&] { AECNFWalker walker(empty); }), "InvalidArgument");
}

TEST_F(AECNFWalkerTest, RemovesClausesByPositionWhileTheWalkGoesOn) {
    struct RemoveCase {
        AutoPtr<AEBooleanExpr> condition;
        std::vector<int> positions;
        const char* left;
    };
    RemoveCase cases[] = {
        {Balanced(), {1, 2}, "(t.a=1 & t.a=4)"},
        {Balanced(), {0, 3}, "(t.a=2 & t.a=3)"},
        {Balanced(), {0, 1}, "(t.a=3 & t.a=4)"},
        {RightDeep(), {0, 2}, "t.a=2"},
        {RightDeep(), {1}, "(t.a=1 & t.a=3)"},
        {And(C(1), C(2)), {1}, "t.a=1"},
        {C(1), {0}, "_"},
        {Balanced(), {0, 1, 2, 3}, "_"},
    };
    for (RemoveCase& c : cases) {
        AutoPtr<AEBooleanExpr>& slot = c.condition;
        SCOPED_TRACE(PlanText(slot.get()));
        // A condition taken out of a tree still names its old parent; a new root must name it too.
        AutoPtr<AEBooleanExpr> holder = C(5);
        slot->SetParent(holder.get());
        const AENode* selection = holder.get();
        AECNFWalker walker(slot);
        std::vector<std::string> removed;
        std::vector<std::string> expectedRemoved;
        int position = 0;
        while (walker.HasMoreClauses()) {
            const std::string clause = PlanText(walker.GetNextClause());
            if (std::find(c.positions.begin(), c.positions.end(), position) != c.positions.end()) {
                expectedRemoved.push_back(clause);
                AutoPtr<AEBooleanExpr> taken = walker.RemoveCurClause();
                // What comes back may be the emptied AND around the clause; the clause is in it.
                removed.push_back(PlanText(taken.get()).find(clause) != std::string::npos ? clause : "?");
                EXPECT_EQ(RefusalOf([&] { walker.RemoveCurClause(); }), "InvalidOperation RemoveCurClause");
            }
            ++position;
        }
        EXPECT_EQ(removed, expectedRemoved);
        EXPECT_EQ(PlanText(slot.get()), c.left);
        if (slot) {
            EXPECT_EQ(slot->GetParent(), selection) << "the root still names where it was taken from";
        }
    }
}

TEST_F(AECNFWalkerTest, RemoveAllEmptiesTheSlotAndResetStartsOver) {
    AutoPtr<AEBooleanExpr> slot = RightDeep();
    AECNFWalker walker(slot);
    EXPECT_EQ(RefusalOf([&] { walker.RemoveCurClause(); }), "InvalidOperation RemoveCurClause");
    walker.GetNextClause();
    walker.GetNextClause();
    walker.RemoveCurClause();
    walker.Reset();
    EXPECT_EQ(AllClauses(walker), (std::vector<std::string>{"t.a=1", "t.a=3"}));
    walker.RemoveAllClauses();
    EXPECT_FALSE(slot);
    EXPECT_FALSE(walker.HasMoreClauses());
    walker.Reset();
    EXPECT_FALSE(walker.HasMoreClauses());
    EXPECT_EQ(walker.GetClauseCount(), 0u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
