// Deep conditions and CASE expressions, as deep as the parser accepts, build on a 1 MB stack.
#include <string>

#include <gtest/gtest.h>

#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"
#include "tests/SQLEngine/AETree/SmallStack.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderEngine;

std::string RepeatForDepth(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

TEST(BooleanExprBuilderDepth, DeepConditionsBuildOnASmallStack) {
    struct DepthCase {
        const char* name;
        std::string sql;
    };
    const DepthCase cases[] = {
        {"OR chain", "SELECT a FROM t WHERE a = 0" + RepeatForDepth(" OR a = 1", 5000)},
        {"AND chain", "SELECT a FROM t WHERE a = 0" + RepeatForDepth(" AND a = 1", 5000)},
        {"grouped ANDs",
         "SELECT a FROM t WHERE " + RepeatForDepth("(a = 1 AND ", 900) + "a = 2" + RepeatForDepth(")", 900)},
        {"NOT nesting",
         "SELECT a FROM t WHERE " + RepeatForDepth("NOT (", 900) + "a = 1" + RepeatForDepth(")", 900)},
        {"CASE nesting", "SELECT " + RepeatForDepth("CASE WHEN a = 1 THEN ", 190) + "1" +
                             RepeatForDepth(" END", 190) + " FROM t"},
        {"COALESCE arguments", "SELECT COALESCE(a" + RepeatForDepth(", a", 2000) + ") FROM t"},
        {"BETWEEN chain",
         "SELECT a FROM t WHERE a BETWEEN 0 AND 1" + RepeatForDepth(" OR a BETWEEN 0 AND 1", 1000)},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the node type is read: the text of a tree this deep grows with the square of its depth.
        std::string result;
        Testing::RunOnSmallStack([&c, &result] {
            BuilderEngine engine;
            engine.AddTable(u"t", {{u"a"}});
            try {
                result = engine.Prepare(c.sql)->GetNodeType() == AE_NT_QUERY ? "query" : "other";
            } catch (const Support::ErrorException& e) {
                result = Testing::ErrorText(e);
            }
        });
        EXPECT_EQ(result, "query");
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
