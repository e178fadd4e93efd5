#include "TestServer/LikePattern.h"

#include <gtest/gtest.h>

namespace Orvex::TestServer {
namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool matches;
};

constexpr Case kCases[] = {
    {"", "anything", true},
    {"*", "anything", true},
    {"%", "", true},
    {"bench", "BENCH", true},
    {"b_nch", "bench", true},
    {"b_nch", "bnch", false},
    {"%types", "all_types", true},
    {"%\\_types", "alltypes", false},
    {"%\\_types", "all_types", true},
    {"a%b%c", "axxbyyc", true},
    {"a%b%c", "axxbyy", false},
    {"%%%%%%%%%%%%%%%%%%%%%%%%x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaay",
     false},
    {"small", "small_view", false},
};

TEST(LikePattern, MatchesCatalogPatterns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
        EXPECT_EQ(LikePattern(c.pattern).Matches(c.name), c.matches);
    }
}

}  // namespace
}  // namespace Orvex::TestServer
