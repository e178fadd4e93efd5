#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;
using namespace Testing;

using ValueBinary =
    AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr, SharedPtr<AEValueExpr>, SharedPtr<AEValueExpr>>;

// A named two-operand node, so that a walk can be read back as letters.
class Pair : public ValueBinary {
public:
    Pair(int32_t id, SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right)
        : ValueBinary(std::move(left), std::move(right)), m_id(id) {}
    Pair(const Pair& other) = default;
    void Accept(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    Pair* Clone() const override { return new Pair(*this); }
    AENodeType GetNodeType() const override { return AE_NT_ADD; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"Pair"); }
    int32_t m_id;
};

int32_t IdOf(AENode* node) {
    return node->GetNodeType() == AE_NT_ADD ? static_cast<Pair*>(node)->m_id
                                            : static_cast<CountingValue*>(node->GetAsValueExpr())->m_id;
}

// root(A(C, D), B) with ids root 0, A 1, B 2, C 3, D 4.
struct SmallTree {
    SmallTree() : root(0, SharedPtr<AEValueExpr>(new Pair(1, Counting(3), Counting(4))), Counting(2)) {}
    Pair root;
};

std::vector<std::pair<int32_t, uint64_t>> Walk(AENode* root, int32_t skipAfter) {
    std::vector<std::pair<int32_t, uint64_t>> seen;
    AETreeWalker walker(root);
    while (walker.HasMore()) {
        const uint64_t level = walker.GetNextLevel();
        AENode* node = walker.GetNext();
        seen.emplace_back(IdOf(node), level);
        if (IdOf(node) == skipAfter) {
            walker.SkipCurSubTree();
            walker.SkipCurSubTree();
        }
    }
    return seen;
}

TEST(AETreeWalker, WalksInPreOrderWithLevelsAndSkips) {
    SmallTree tree;
    using Seen = std::vector<std::pair<int32_t, uint64_t>>;
    EXPECT_EQ(Walk(&tree.root, -1), (Seen{{0, 0}, {1, 1}, {3, 2}, {4, 2}, {2, 1}}));
    EXPECT_EQ(Walk(&tree.root, 1), (Seen{{0, 0}, {1, 1}, {2, 1}}));
    // Skipping after a leaf changes nothing.
    EXPECT_EQ(Walk(&tree.root, 3), (Seen{{0, 0}, {1, 1}, {3, 2}, {4, 2}, {2, 1}}));
    // Skipping after the root ends the walk.
    EXPECT_EQ(Walk(&tree.root, 0), (Seen{{0, 0}}));
}

// The same walk done by recursion, for trees deep enough to leave the walker's own levels.
void RecursiveWalk(AENode* node, uint64_t level, int32_t skipAfter,
                   std::vector<std::pair<int32_t, uint64_t>>& seen) {
    seen.emplace_back(IdOf(node), level);
    if (IdOf(node) == skipAfter) {
        return;
    }
    for (uint64_t i = 0; i < node->GetNumChildren(); ++i) {
        if (AENode* child = node->GetChild(i)) {
            RecursiveWalk(child, level + 1, skipAfter, seen);
        }
    }
}

// A left-deep chain: pair k holds pair k + 1 (or a leaf at the bottom) and a leaf of its own.
TEST(AETreeWalker, DeepTreesWalkAsByRecursion) {
    constexpr int32_t kPairs = 40;
    SharedPtr<AEValueExpr> chain = Counting(1000);
    for (int32_t id = kPairs - 1; id >= 0; --id) {
        chain = SharedPtr<AEValueExpr>(new Pair(id, std::move(chain), Counting(100 + id)));
    }
    for (int32_t skipAfter : {-1, 0, 5, 15, 16, 17, 30, kPairs - 1, 1000, 120}) {
        SCOPED_TRACE(skipAfter);
        std::vector<std::pair<int32_t, uint64_t>> expected;
        RecursiveWalk(chain.Get(), 0, skipAfter, expected);
        EXPECT_EQ(Walk(chain.Get(), skipAfter), expected);
    }
}

TEST(AETreeWalker, PassesOverEmptySlots) {
    SmallTree tree;
    SharedPtr<AEValueExpr> taken = static_cast<Pair*>(tree.root.GetLeftOperand())->TakeLeftOperand();
    using Seen = std::vector<std::pair<int32_t, uint64_t>>;
    EXPECT_EQ(Walk(&tree.root, -1), (Seen{{0, 0}, {1, 1}, {4, 2}, {2, 1}}));
}

TEST(AETreeWalker, RefusesMisuse) {
    ExpectInvalidArgument([] { AETreeWalker walker(nullptr); });
    CountingValue leaf(9);
    AETreeWalker walker(&leaf);
    ExpectInvalidOperation([&] { walker.SkipCurSubTree(); }, "SkipCurSubTree");
    EXPECT_EQ(walker.GetNextLevel(), 0u);
    EXPECT_EQ(walker.GetNext(), &leaf);
    EXPECT_FALSE(walker.HasMore());
    EXPECT_EQ(walker.PeekNext(), nullptr);
    walker.SkipCurSubTree();
    ExpectInvalidOperation([&] { walker.GetNext(); }, "GetNext");
    ExpectInvalidOperation([&] { walker.GetNextLevel(); }, "GetNextLevel");
}

TEST(AEUtils, FindsTheFirstNodeOfATypeInPreOrder) {
    SmallTree tree;
    EXPECT_EQ(AEUtils::FindFirstNodeOfType(&tree.root, AE_NT_ADD), &tree.root);
    EXPECT_EQ(IdOf(AEUtils::FindFirstNodeOfType(&tree.root, AE_NT_NULL)), 3);
    EXPECT_FALSE(AEUtils::ContainsNodeOfType(&tree.root, AE_NT_COLUMN));
    CountingValue four(4);
    CountingValue five(5);
    EXPECT_TRUE(AEUtils::ContainsEqualNode(&tree.root, &four));
    EXPECT_FALSE(AEUtils::ContainsEqualNode(&tree.root, &five));
}

}  // namespace
}  // namespace Orvex::SQLEngine
