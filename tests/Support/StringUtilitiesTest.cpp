#include "Support/StringUtilities.h"

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

struct StringUtilitiesTrimCase {
    const char* name;
    const char* text;
    const char* left;
    const char* right;
};
constexpr StringUtilitiesTrimCase kTrimCases[] = {
    {"Empty", "", "", ""},
    {"OnlyWhiteSpace", " \t\n\v\f\r", "", ""},
    {"NoWhiteSpace", "abc", "abc", "abc"},
    {"InnerSpaceKept", " a b ", "a b ", " a b"},
    {"OtherControlsAreNotWhiteSpace", "\x01x\x01", "\x01x\x01", "\x01x\x01"},
};

TEST(StringUtilities, TrimsExactlyTheSixWhiteSpaceCharacters) {
    for (const StringUtilitiesTrimCase& c : kTrimCases) {
        SCOPED_TRACE(c.name);
        std::string left = c.text;
        TrimLeftInPlace(left);
        EXPECT_EQ(left, c.left);
        std::string right = c.text;
        TrimRightInPlace(right);
        EXPECT_EQ(right, c.right);
    }
}

TEST(StringUtilities, RemoveAllResumesPastEachRemoval) {
    std::string text = "ababab";
    RemoveAllInPlace(text, "ab");
    EXPECT_EQ(text, "ab");

    text = "xaby";
    RemoveAllInPlace(text, std::string("ab"));
    EXPECT_EQ(text, "xy");

    text.assign("a\0bc", 4);
    RemoveAllInPlace(text, "\0b", 2);
    EXPECT_EQ(text, "ac");
}

TEST(StringUtilities, RemoveAllWithEmptyPatternLeavesText) {
    std::string text = "abc";
    RemoveAllInPlace(text, "");
    RemoveAllInPlace(text, static_cast<const char*>(nullptr));
    RemoveAllInPlace(text, "x", 0);
    EXPECT_EQ(text, "abc");
}

TEST(StringUtilities, RemoveCharKeepsOrderOfTheRest) {
    std::string guid = "0123abcd-4567-89ef-0123-456789abcdef";
    RemoveCharInPlace(guid, '-');
    EXPECT_EQ(guid, "0123abcd456789ef0123456789abcdef");
    ReplaceCharInPlace(guid, 'a', 'A');
    EXPECT_EQ(guid, "0123Abcd456789ef0123456789Abcdef");
}

TEST(StringUtilities, CaseMappingKeepsLengthAndHighBytes) {
    std::string narrow = "Latin1 \xE9\xFF";
    ToUpperCaseInPlace(narrow);
    EXPECT_EQ(narrow, "LATIN1 \xE9\xFF");
    ToLowerCaseInPlace(narrow);
    EXPECT_EQ(narrow, "latin1 \xE9\xFF");

    std::u16string wide = u"Key\xD83D\xDE00z";
    ToUpperCaseInPlace(wide);
    EXPECT_EQ(wide, u"KEY\xD83D\xDE00Z");
    ToLowerCaseInPlace(wide);
    EXPECT_EQ(wide, u"key\xD83D\xDE00z");
}

}  // namespace
}  // namespace Orvex::Support
