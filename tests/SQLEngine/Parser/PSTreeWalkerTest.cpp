#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectInvalidArgument;
using Testing::ExpectInvalidOperation;
using Testing::Utf8;

// Every node with its level, in the order the walker returns them.
std::vector<std::string> Walk(PSParseNode* root) {
    std::vector<std::string> seen;
    PSTreeWalker walker(root);
    while (walker.HasMore()) {
        const uint64_t level = walker.GetNextLevel();
        seen.push_back(std::to_string(level) + " " + Utf8(walker.GetNext()->GetLogString()));
    }
    return seen;
}

TEST(PSTreeWalker, WalksParentsBeforeChildrenWithTheirLevels) {
    PSIdentifierParseNode d(u"D");
    PSIdentifierParseNode c(u"C");
    PSNonTerminalParseNode b(PS_NT_NOT);
    b.AddChild(&d);
    PSNonTerminalParseNode empty(PS_NT_SELECT_LIST);
    PSNonTerminalParseNode a(PS_NT_AND);
    a.AddChild(&b)->AddChild(&empty)->AddChild(&c);

    EXPECT_EQ(Walk(&a), (std::vector<std::string>{"0 PS_NT_AND", "1 PS_NT_NOT", "2 PS_DT_IDENTIFIER: D",
                                                  "1 PS_NT_SELECT_LIST", "1 PS_DT_IDENTIFIER: C"}));

    PSTreeWalker walker(&a);
    for (int i = 0; i < 5; ++i) {
        walker.GetNext();
    }
    EXPECT_FALSE(walker.HasMore());
    ExpectInvalidOperation([&] { walker.GetNextLevel(); }, "GetNextLevel");
    ExpectInvalidOperation([&] { walker.GetNext(); }, "GetNext");
}

TEST(PSTreeWalker, SingleNodes) {
    PSNullParseNode leaf;
    EXPECT_EQ(Walk(&leaf), std::vector<std::string>{"0 PS_DT_NULL"});
    PSNonTerminalParseNode empty(PS_NT_GROUP_BY);
    EXPECT_EQ(Walk(&empty), std::vector<std::string>{"0 PS_NT_GROUP_BY"});
    ExpectInvalidArgument([] { PSTreeWalker walker(nullptr); });
}

TEST(PSTreeWalker, WalksAVeryDeepTreeWithoutRecursion) {
    constexpr uint64_t kDepth = 100000;
    std::vector<std::unique_ptr<PSNonTerminalParseNode>> chain;
    for (uint64_t i = 0; i < kDepth; ++i) {
        chain.push_back(std::make_unique<PSNonTerminalParseNode>(PS_NT_NOT));
        if (i > 0) {
            chain[i - 1]->AddChild(chain[i].get());
        }
    }
    PSTreeWalker walker(chain[0].get());
    uint64_t count = 0;
    while (walker.HasMore()) {
        ASSERT_EQ(walker.GetNextLevel(), count);
        ASSERT_EQ(walker.GetNext(), chain[count].get());
        ++count;
    }
    EXPECT_EQ(count, kDepth);
}

TEST(PSNodeIterator, ReturnsTheChildrenInOrder) {
    PSIdentifierParseNode x(u"x");
    PSIdentifierParseNode y(u"y");
    PSIdentifierParseNode z(u"z");
    PSNonTerminalParseNode list(PS_NT_COLUMN_NAME_LIST);
    list.AddChild(&x)->AddChild(&y)->AddChild(&z);
    PSNodeIterator it = list.GetChildren();
    std::vector<PSParseNode*> seen;
    while (it.HasMore()) {
        seen.push_back(it.GetNext());
    }
    EXPECT_EQ(seen, (std::vector<PSParseNode*>{&x, &y, &z}));
    ExpectInvalidOperation([&] { it.GetNext(); }, "GetNext");
    // The failed call left it where it was: a child added now is the next one.
    list.AddChild(&x);
    ASSERT_TRUE(it.HasMore());
    EXPECT_EQ(it.GetNext(), &x);

    PSNullParseNode leaf;
    EXPECT_FALSE(leaf.GetChildren().HasMore());
    ExpectInvalidArgument([] { PSNodeIterator bad(nullptr); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
