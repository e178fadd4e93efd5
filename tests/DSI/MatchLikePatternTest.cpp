#include "DSI/MatchLikePattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

namespace Orvex::DSI {
namespace {

struct Case {
    const char* text;
    const char* pattern;
    const char* escape;
    bool expected;
};

constexpr Case kCases[] = {
    {"", "%", nullptr, true},           {"anything", "%", nullptr, true},
    {"anything", "%%%", nullptr, true}, {"", "", nullptr, true},
    {"a", "", nullptr, false},          {"ab", "ab", nullptr, true},
    {"abc", "ab", nullptr, false},      {" ab", "ab", nullptr, false},
    {"ab", "ab ", nullptr, false},      {"abc", "a_c", nullptr, true},
    {"a c", "a_c", nullptr, true},      {"ac", "a_c", nullptr, false},
    {"abbc", "a_c", nullptr, false},    {"abc", "ABC", nullptr, false},
    {"a_c", "a\\_c", "\\", true},       {"abc", "a\\_c", "\\", false},
    {"a%", "a\\%", "\\", true},         {"ab", "a\\%", "\\", false},
    {"a\\c", "a\\\\c", "\\", true},     {"a\\xc", "a\\xc", "\\", true},
    {"a\\", "a\\", "\\", true},         {"ab", "a\\", "\\", false},
    {"a", "a\\", "\\", false},          {"a b", "a%", nullptr, true},
    {"abc", "%b", nullptr, false},      {"a%c", "a\\%c", "", false},
    {"abc", "a%c", "", true},           {"xaybz", "%a%b%", nullptr, true},
    {"xaybz", "%b%a%", nullptr, false}, {"mississippi", "m%iss%ppi", nullptr, true},
    {"ab", "a%%", nullptr, true},       {"a_b", "a__b", "_", true},
    {"axb", "a__b", "_", false},        {"a_", "a__", "_", true},
};

TEST(MatchLikePattern, TableOfTextsAndPatterns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("'") + c.text + "' LIKE '" + c.pattern + "'");
        EXPECT_EQ(MatchLikePattern(c.text, c.pattern, c.escape), c.expected);
        const std::u16string text(c.text, c.text + std::char_traits<char>::length(c.text));
        const std::u16string pattern(c.pattern, c.pattern + std::char_traits<char>::length(c.pattern));
        std::u16string escape;
        if (c.escape != nullptr) {
            escape.assign(c.escape, c.escape + std::char_traits<char>::length(c.escape));
        }
        EXPECT_EQ(
            MatchLikePatternW(text.c_str(), pattern.c_str(), c.escape != nullptr ? escape.c_str() : nullptr),
            c.expected);
    }
}

// The catalog filters' narrow form ignores trailing spaces of the text once the pattern is used up; the
// execution tree's wide form matches the value as it stands.
TEST(MatchLikePattern, TrailingSpacesCountOnlyInTheWideForm) {
    struct SpaceCase {
        const char* text;
        const char16_t* wideText;
        const char* pattern;
        const char16_t* widePattern;
    };
    const SpaceCase cases[] = {
        {"   ", u"   ", "", u""},
        {"ab  ", u"ab  ", "ab", u"ab"},
        {"ab  ", u"ab  ", "%b", u"%b"},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' LIKE '" + c.pattern + "'");
        EXPECT_TRUE(MatchLikePattern(c.text, c.pattern, nullptr));
        EXPECT_FALSE(MatchLikePatternW(c.wideText, c.widePattern, nullptr));
    }
    EXPECT_TRUE(MatchLikePatternW(u"ab  ", u"ab%", nullptr));
    EXPECT_TRUE(MatchLikePatternW(u"ab  ", u"ab__", nullptr));
}

TEST(MatchLikePattern, WideUnitsAboveLatin1) {
    EXPECT_TRUE(MatchLikePatternW(u"\u65e5\u672c\u8a9e", u"\u65e5_\u8a9e", nullptr));
    EXPECT_FALSE(MatchLikePatternW(u"\u65e5\u672c", u"\u65e5", nullptr));
}

// A character beyond the Basic Multilingual Plane is two UTF-16 units but one character to "_", and a
// retry after "%" never starts inside it.
TEST(MatchLikePattern, WideUnderscoreTakesASurrogatePairWhole) {
    const struct {
        const char16_t* text;
        const char16_t* pattern;
        bool matches;
    } cases[] = {
        {u"\U0001F600", u"_", true},
        {u"\U0001F600", u"__", false},
        {u"x\U0001F600y", u"x_y", true},
        {u"\U0001F600x\U0001F600", u"%_x_", true},
        {u"\U0001F600\U0001F600", u"%_", true},
        {u"a\U0001F600", u"%\xDE00", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchLikePatternW(c.text, c.pattern, nullptr), c.matches);
    }
}

// The plain recursive reading of the rules: retries every split after each "%".
bool Reference(const char* text, const char* pattern, char escape) {
    while (*pattern != 0 && *text != 0) {
        char unit = *pattern;
        if (escape != 0 && unit == escape) {
            const char next = pattern[1];
            if (next == '_' || next == '%' || next == escape) {
                ++pattern;
                unit = next;
            }
            if (*text != unit) {
                return false;
            }
        } else if (unit == '%') {
            while (*pattern == '%') {
                ++pattern;
            }
            if (*pattern == 0) {
                return true;
            }
            for (; *text != 0; ++text) {
                if (Reference(text, pattern, escape)) {
                    return true;
                }
            }
            return false;
        } else if (unit != '_' && *text != unit) {
            return false;
        }
        ++pattern;
        ++text;
    }
    if (*text == 0) {
        while (*pattern == '%') {
            ++pattern;
        }
        return *pattern == 0;
    }
    while (*text == ' ') {
        ++text;
    }
    return *text == 0;
}

TEST(MatchLikePattern, AgreesWithRecursiveReadingOnRandomInput) {
    std::mt19937 random(20261217);
    const char textUnits[] = "ab \\%_";
    const char patternUnits[] = "ab %_\\";
    auto make = [&](const char* units, size_t unitCount, size_t maxLength) {
        std::string s(random() % (maxLength + 1), ' ');
        for (char& c : s) {
            c = units[random() % unitCount];
        }
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string text = make(textUnits, 6, 8);
        const std::string pattern = make(patternUnits, i % 2 == 0 ? 5 : 6, 6);
        const char escape[] = "\\";
        const bool withEscape = i % 3 != 0;
        SCOPED_TRACE("'" + text + "' LIKE '" + pattern + "'" + (withEscape ? " ESCAPE '\\'" : ""));
        ASSERT_EQ(MatchLikePattern(text.c_str(), pattern.c_str(), withEscape ? escape : nullptr),
                  Reference(text.c_str(), pattern.c_str(), withEscape ? '\\' : 0));
    }
}

TEST(MatchLikePattern, ManyPercentSignsStayFast) {
    const std::string text(10000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(MatchLikePattern(text.c_str(), "%a%a%a%a%b", nullptr));
    EXPECT_TRUE(MatchLikePattern(text.c_str(), "%a%a%a%a%", nullptr));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace Orvex::DSI
