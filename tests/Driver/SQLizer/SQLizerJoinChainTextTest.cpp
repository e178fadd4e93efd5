// Chains of joins nested to the right, as reporting tools write them, and to the left: the HiveQL of a
// chain four times as long is about four times as long, not sixteen.
#include <string>

#include <gtest/gtest.h>

#include "tests/Driver/SQLizer/SQLizerTestBench.h"

namespace Orvex::SparkODBC {
namespace {

// small s0 JOIN (small s1 JOIN (... small sN ...) ON s1.id = s2.id) ON s0.id = s1.id, or the same
// joins nested to the left, selecting the names of the first and the last table. (A column of every
// table selected would pass every derived table above its own, which no text linear in the chain can
// avoid, as Hive takes no join in parentheses that is not a derived table.)
std::string SQLizerJoinChain(int joins, bool isRightNested) {
    std::string from = "small s0";
    for (int i = 1; i <= joins; ++i) {
        const std::string table = "small s" + std::to_string(i);
        const std::string on = "s" + std::to_string(i - 1) + ".id = s" + std::to_string(i) + ".id";
        if (!isRightNested) {
            from = "(" + from + " JOIN " + table + " ON " + on + ")";
        } else {
            from += (i < joins ? " JOIN (" : " JOIN ") + table;
        }
    }
    for (int i = joins; isRightNested && i >= 1; --i) {
        from += std::string(i < joins ? ")" : "") + " ON s" + std::to_string(i - 1) + ".id = s" +
                std::to_string(i) + ".id";
    }
    return "SELECT s0.name, s" + std::to_string(joins) + ".name FROM " + from;
}

TEST(SQLizerJoinChainText, TextGrowsLinearlyWithTheChain) {
    for (const bool isRightNested : {true, false}) {
        SCOPED_TRACE(isRightNested ? "nested to the right" : "nested to the left");
        Testing::SQLizerTestBench bench;
        const std::string shorter = bench.Generate(SQLizerJoinChain(40, isRightNested), "1.2");
        const std::string longer = bench.Generate(SQLizerJoinChain(160, isRightNested), "1.2");
        ASSERT_EQ(shorter.compare(0, 7, "SELECT "), 0) << shorter.substr(0, 300);
        ASSERT_EQ(longer.compare(0, 7, "SELECT "), 0) << longer.substr(0, 300);
        EXPECT_LT(longer.size(), 5 * shorter.size())
            << "40 joins: " << shorter.size() << " bytes; 160 joins: " << longer.size() << " bytes";
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
