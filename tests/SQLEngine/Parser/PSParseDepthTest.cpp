// Deep input: nesting the parser's stacks cannot hold ends in its "memory exhausted" error, and trees
// that lists and chains make arbitrarily deep are built, printed, copied and freed without recursion.
#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Testing::LimitProperties;
using Testing::ParseToText;

std::string Repeat(const std::string& text, int count) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// Statement text nested count times: open, then the core, then close.
std::string Nested(const std::string& open, const std::string& core, const std::string& close, int count) {
    return Repeat(open, count) + core + Repeat(close, count);
}

bool Exhausted(const std::string& result) {
    return result.rfind("ParsingFailure | memory exhausted | ", 0) == 0;
}

bool Parsed(const std::string& result) {
    return result.rfind("SELECT_STATEMENT(", 0) == 0;
}

TEST(PSParseDepth, NestingBeyondTheStacksIsAnError) {
    struct Case {
        const char* name;
        std::string open, core, close;
        int fits, overflows;
    };
    const Case cases[] = {
        {"parentheses", "(", "1", ")", 2000, 20000},
        {"subqueries", "SELECT a FROM t WHERE a IN (", "SELECT 1", ")", 200, 5000},
        {"searched CASE", "CASE WHEN a = 1 THEN ", "1", " END", 200, 5000},
        {"minus signs", "- - ", "1", "", 1000, 10000},
        {"function calls", "f(", "1", ")", 1000, 10000},
        {"boolean parentheses", "NOT (", "a = 1", ")", 1000, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = std::string(c.name) == "subqueries" ? "" : "SELECT ";
        const std::string where =
            std::string(c.name) == "boolean parentheses" ? "SELECT a FROM t WHERE " : prefix;
        EXPECT_TRUE(Parsed(ParseToText(where + Nested(c.open, c.core, c.close, c.fits))));
        EXPECT_TRUE(Exhausted(ParseToText(where + Nested(c.open, c.core, c.close, c.overflows))));
    }
}

// Left-recursive lists keep the parser's stacks flat however long they grow, so the tree can be far
// deeper than any stack (a chain of AND is as deep as it is long): every walk over it must be iterative.
TEST(PSParseDepth, LongChainsAndListsParse) {
    const int count = 50000;
    const std::string chains[] = {
        "SELECT a FROM t WHERE a = 1" + Repeat(" AND a = 1", count),
        "SELECT a FROM t WHERE a = 1" + Repeat(" OR a = 1", count),
        "SELECT 1" + Repeat(" + 1", count),
        "SELECT 'a'" + Repeat(" || 'a'", count),
        "SELECT a FROM t WHERE a IN (1" + Repeat(", 1", count) + ")",
        "VALUES (1)" + Repeat(", (1)", count),
    };
    for (const std::string& sql : chains) {
        SCOPED_TRACE(sql.substr(0, 40));
        LimitProperties properties;
        PSLimitChecker checker(properties.Lookup(), true, false);
        PSParseTreeBuilder builder(
            &checker, orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        AutoPtr<PSRootParseNode> tree = builder.Parse();
        ASSERT_NE(tree, nullptr);
        // The log's indentation grows with depth, so the walk alone is taken here.
        uint64_t nodes = 0;
        uint64_t deepest = 0;
        for (PSTreeWalker walker(tree->GetRoot()); walker.HasMore(); walker.GetNext()) {
            deepest = std::max(deepest, walker.GetNextLevel());
            ++nodes;
        }
        EXPECT_GT(nodes, static_cast<uint64_t>(count));
        PSParseNode::DeleteTree(tree->GetRoot()->Clone());
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
