#include <algorithm>
#include <cstdarg>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ParseTreeText;

TEST(PSParseTreeLogVisitor, IndentsEachNodeByItsAncestors) {
    // SELECT a FROM t WHERE b = ? ORDER BY a DESC, in the shape of a small statement tree.
    PSIdentifierParseNode a(u"a");
    PSIdentifierParseNode t(u"t");
    PSIdentifierParseNode b(u"b");
    PSParameterParseNode marker(1, false);
    PSNullParseNode none;
    PSFlagParseNode desc(PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_DESC);
    PSNonTerminalParseNode equals(PS_NT_EQUALS_OP);
    equals.AddChild(&b)->AddChild(&marker);
    PSNonTerminalParseNode where(PS_NT_WHERE_CLAUSE);
    where.AddChild(&equals);
    PSNonTerminalParseNode emptyList(PS_NT_SELECT_LIST);
    PSNonTerminalParseNode select(PS_NT_SELECT_STATEMENT);
    select.AddChild(&none)
        ->AddChild(&emptyList)
        ->AddChild(&a)
        ->AddChild(&t)
        ->AddChild(&where)
        ->AddChild(&desc);

    EXPECT_EQ(ParseTreeText(&select),
              "PS_NT_SELECT_STATEMENT\n"
              "    PS_DT_NULL\n"
              "    PS_NT_SELECT_LIST\n"
              "    PS_DT_IDENTIFIER: a\n"
              "    PS_DT_IDENTIFIER: t\n"
              "    PS_NT_WHERE_CLAUSE\n"
              "        PS_NT_EQUALS_OP\n"
              "            PS_DT_IDENTIFIER: b\n"
              "            PS_DT_PARAMETER: 1\n"
              "    PS_DT_FLAG: DESC\n");
}

TEST(PSParseTreeLogVisitor, LayoutOfSiblingsAfterASubtree) {
    PSIdentifierParseNode a(u"A");
    PSIdentifierParseNode c(u"C");
    PSIdentifierParseNode d(u"D");
    PSIdentifierParseNode e(u"E");
    PSNonTerminalParseNode b(PS_NT_OR);
    b.AddChild(&c)->AddChild(&d);
    PSNonTerminalParseNode r(PS_NT_AND);
    r.AddChild(&a)->AddChild(&b)->AddChild(&e);
    EXPECT_EQ(ParseTreeText(&r),
              "PS_NT_AND\n"
              "    PS_DT_IDENTIFIER: A\n"
              "    PS_NT_OR\n"
              "        PS_DT_IDENTIFIER: C\n"
              "        PS_DT_IDENTIFIER: D\n"
              "    PS_DT_IDENTIFIER: E\n");
}

TEST(PSParseTreeLogVisitor, OneLeafAndTextsThatLookLikeFormats) {
    PSLiteralParseNode percent(u"'100%s %d'", PS_LT_CHARSTR);
    EXPECT_EQ(ParseTreeText(&percent), "PS_DT_LITERAL: '100%s %d'\n");
    PSIdentifierParseNode wide(u"\u00e9t\u00e9");
    EXPECT_EQ(ParseTreeText(&wide), "PS_DT_IDENTIFIER: \xc3\xa9t\xc3\xa9\n");
}

// Flags without keyword text (DROP VIEW v CASCADE, GRANT ... TO PUBLIC) must not fail the dump.
TEST(PSParseTreeLogVisitor, FlagsWithoutKeywordTextAreNamed) {
    PSIdentifierParseNode v(u"v");
    PSFlagParseNode cascade(PS_NT_DROP_BEHAVIOR, PS_FLAG_CASCADE);
    PSNonTerminalParseNode drop(PS_NT_DROP_VIEW_STATEMENT);
    drop.AddChild(&v)->AddChild(&cascade);
    EXPECT_EQ(ParseTreeText(&drop),
              "PS_NT_DROP_VIEW_STATEMENT\n"
              "    PS_DT_IDENTIFIER: v\n"
              "    PS_DT_FLAG: PS_FLAG_CASCADE\n");
}

// A long chain nests one level per item; it must be written without recursion, and the depth must not
// wrap around.
TEST(PSParseTreeLogVisitor, WritesVeryDeepAndVeryWideTrees) {
    // Each line is indented by its depth, so the log of a chain grows with the square of its length.
    constexpr int kDepth = 4000;
    PSParseNode* root = new PSNonTerminalParseNode(PS_NT_AND);
    PSParseNode* tip = root;
    for (int i = 1; i < kDepth; ++i) {
        PSParseNode* next = new PSNonTerminalParseNode(PS_NT_AND);
        tip->AddChild(next);
        tip->AddChild(new PSNullParseNode());
        tip = next;
    }
    struct WidestIndent : Testing::CollectingLogger {
        void LogDebug(const char*, const char*, const char*, const char* format, ...) override {
            va_list args;
            va_start(args, format);
            const std::string line(va_arg(args, const char*));
            va_end(args);
            widest = std::max(widest, line.find_first_not_of(' '));
            ++lineCount;
        }
        size_t widest = 0;
    };
    WidestIndent counter;
    PSParseTreeLogVisitor(counter).LogParseTree(root);
    EXPECT_EQ(counter.lineCount, static_cast<size_t>(2 * kDepth - 1));
    EXPECT_EQ(counter.widest, static_cast<size_t>(4 * (kDepth - 1)));

    PSNonTerminalParseNode wide(PS_NT_VALUE_LIST);
    PSNullParseNode item;
    for (int i = 0; i < 20000; ++i) {
        wide.AddChild(&item);
    }
    Testing::CollectingLogger log;
    PSParseTreeLogVisitor(log).LogParseTree(&wide);
    EXPECT_EQ(log.lineCount, 20001u);
    EXPECT_EQ(log.text.substr(log.text.size() - 15), "    PS_DT_NULL\n");
    PSParseNode::DeleteTree(root);
}

}  // namespace
}  // namespace Orvex::SQLEngine
