#include "Support/orvex_wstring.h"

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/ICUStringConverter.h"
#include "Support/IStringConverter.h"

namespace Orvex::Support {
namespace {

orvex_wstring W(const char16_t* text) {
    return orvex_wstring(text);
}

TEST(orvex_wstring, NullDiffersFromEmpty) {
    orvex_wstring null;
    orvex_wstring empty("");
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(null.GetLength(), 0);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_NE(null, empty);
    EXPECT_EQ(null, orvex_wstring());
    EXPECT_EQ(null.Compare(empty), -1);
    EXPECT_EQ(empty.Compare(null), 1);
    EXPECT_EQ(null.Compare(orvex_wstring()), 0);
    EXPECT_TRUE(null < empty);
    EXPECT_FALSE(empty < null);
    EXPECT_FALSE(null < null);
    EXPECT_EQ(null.GetConstBuffer(), nullptr);
    EXPECT_EQ(null.GetCapacityInBytes(), 0);
}

TEST(orvex_wstring, ConstructionGivesNullOnlyFromNullSources) {
    struct Case {
        const char* name;
        orvex_wstring value;
        bool isNull;
        int32_t length;
    };
    const char* nullText = nullptr;
    const char16_t* nullWide = nullptr;
    const Case cases[] = {
        {"default", orvex_wstring(), true, 0},
        {"null C string", orvex_wstring(nullText), true, 0},
        {"null counted C string", orvex_wstring(nullText, 4), true, 0},
        {"null wide string", orvex_wstring(nullWide), true, 0},
        {"null counted wide", orvex_wstring(nullWide, 0), true, 0},
        {"null byte buffer", orvex_wstring(static_cast<const void*>(nullptr), 4, ENC_UTF8), true, 0},
        {"empty C string", orvex_wstring(""), false, 0},
        {"empty std::string", orvex_wstring(std::string()), false, 0},
        {"zero-length wide buffer", orvex_wstring(u"abc", 0), false, 0},
        {"empty u16string", orvex_wstring(std::u16string()), false, 0},
        {"repeated character", orvex_wstring('x', 3), false, 3},
        {"no repeats", orvex_wstring('x', 0), false, 0},
        {"counted narrow, NTS", orvex_wstring("abc", orvex_wstring::NTS), false, 3},
        {"counted narrow", orvex_wstring("abcdef", 2), false, 2},
        {"bytes with NTS", orvex_wstring(static_cast<const void*>("hi"), orvex_wstring::NTS, ENC_UTF8), false,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.IsNull(), c.isNull);
        EXPECT_EQ(c.value.GetLength(), c.length);
    }
    EXPECT_EQ(orvex_wstring('x', 3), orvex_wstring("xxx"));
}

TEST(orvex_wstring, DecodesNarrowAndWideSources) {
    // U+00E9 in UTF-8, latin1 and UTF-16BE; the result is the same text every time.
    const orvex_wstring expected(u"caf\u00e9");
    EXPECT_EQ(orvex_wstring("caf\xc3\xa9"), expected);
    EXPECT_EQ(orvex_wstring(static_cast<const void*>("caf\xe9"), 4, ENC_LATIN1), expected);
    const char utf16be[] = {0, 'c', 0, 'a', 0, 'f', 0, '\xe9', 0, 0};
    EXPECT_EQ(orvex_wstring(static_cast<const void*>(utf16be), orvex_wstring::NTS, ENC_UTF16_BE), expected);
    EXPECT_EQ(orvex_wstring(std::u16string(u"caf\u00e9")), expected);
    // Malformed bytes are substituted, never an error.
    orvex_wstring bad("a\xff");
    EXPECT_EQ(bad.GetLength(), 2);
    EXPECT_EQ(bad.CharAt(1), 0xFFFD);
}

// A count whose byte length passes 32 bits names a string that cannot be held: it stays NULL, as when
// storage cannot be had, and nothing is read.
TEST(orvex_wstring, CountedUtf16BeyondThirtyTwoBitBytesStaysNull) {
    const char16_t text[] = u"abc";
    EXPECT_TRUE(orvex_wstring(text, 0x40000000).IsNull());
    EXPECT_TRUE(orvex_wstring(text, INT32_MAX).IsNull());
    EXPECT_EQ(orvex_wstring(text, 2), orvex_wstring(u"ab"));
    EXPECT_FALSE(orvex_wstring(text, -1).IsNull());
}

TEST(orvex_wstring, AssignmentFollowsNullRules) {
    orvex_wstring text("abc");
    text = orvex_wstring();
    EXPECT_TRUE(text.IsNull());
    text = "def";
    EXPECT_EQ(text, orvex_wstring("def"));
    text = static_cast<const char*>(nullptr);
    EXPECT_TRUE(text.IsNull());
    text = u"ghi";
    EXPECT_EQ(text, orvex_wstring("ghi"));
    text = static_cast<const char16_t*>(nullptr);
    EXPECT_TRUE(text.IsNull());
    text = std::string();
    EXPECT_FALSE(text.IsNull());

    orvex_wstring source("moved");
    orvex_wstring target;
    target = std::move(source);
    EXPECT_TRUE(source.IsNull());
    EXPECT_EQ(target, orvex_wstring("moved"));

    orvex_wstring copy(target);
    copy += orvex_wstring("!");
    EXPECT_EQ(target, orvex_wstring("moved"));

    target.Swap(copy);
    EXPECT_EQ(target, orvex_wstring("moved!"));
    copy = target;
    copy.Clear();
    EXPECT_TRUE(copy.IsNull());
    EXPECT_EQ(target, orvex_wstring("moved!"));

    target.AdoptStorage(new icu::UnicodeString(u"adopted"));
    EXPECT_EQ(target, orvex_wstring("adopted"));
    target.AdoptStorage(nullptr);
    EXPECT_TRUE(target.IsNull());
}

// Copies share their text until one changes: every change through one copy must leave the others as
// they were, including changes made through the string itself as argument.
TEST(orvex_wstring, ChangingACopyLeavesTheOthersAlone) {
    struct EditCase {
        const char* name;
        void (*edit)(orvex_wstring& text);
        const char16_t* expected;
    };
    static const EditCase kEditCases[] = {
        {"Append", [](orvex_wstring& t) { t += orvex_wstring(u"!"); }, u" aB !"},
        {"AppendItself", [](orvex_wstring& t) { t += t; }, u" aB  aB "},
        {"Replace", [](orvex_wstring& t) { t.Replace(orvex_wstring(u"a"), orvex_wstring(u"x")); }, u" xB "},
        {"ReplaceItself", [](orvex_wstring& t) { t.Replace(t, orvex_wstring(u"-")); }, u"-"},
        {"Trim", [](orvex_wstring& t) { t.Trim(); }, u"aB"},
        {"TrimLeft", [](orvex_wstring& t) { t.TrimLeft(); }, u"aB "},
        {"TrimRight", [](orvex_wstring& t) { t.TrimRight(); }, u" aB"},
        {"ToUpper", [](orvex_wstring& t) { t.ToUpper(); }, u" AB "},
        {"ToLower", [](orvex_wstring& t) { t.ToLower(); }, u" ab "},
        {"PadTrailing", [](orvex_wstring& t) { t.PadTrailing(6, u'.'); }, u" aB .."},
        {"RegexReplace", [](orvex_wstring& t) { t.RegexReplace(orvex_wstring(u"[a-z]"), t, 0); }, u"  aB B "},
        {"Buffer",
         [](orvex_wstring& t) {
             t.GetBuffer()[1] = u'z';
             t.ReleaseBuffer(8);
         },
         u" zB "},
        {"SizedBuffer",
         [](orvex_wstring& t) {
             t.GetBuffer(16)[0] = u'_';
             t.ReleaseBuffer(8);
         },
         u"_aB "},
        {"AssignOver", [](orvex_wstring& t) { t = u"new"; }, u"new"},
        {"Clear", [](orvex_wstring& t) { t.Clear(); }, nullptr},
    };
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        const orvex_wstring original(u" aB ");
        orvex_wstring copy(original);
        orvex_wstring assigned;
        assigned = original;
        c.edit(copy);
        EXPECT_EQ(copy, orvex_wstring(c.expected));
        EXPECT_EQ(original, orvex_wstring(u" aB "));
        EXPECT_EQ(assigned, orvex_wstring(u" aB "));
        // The edited copy is its own again: editing the original does not reach it.
        orvex_wstring other(original);
        other.ToUpper();
        EXPECT_EQ(copy, orvex_wstring(c.expected));
    }
}

// Every empty string made from text shares one text that no edit may reach: each edit gives the edited
// string its own, and empty strings made before and after stay empty.
TEST(orvex_wstring, EditingAnEmptyStringLeavesOtherEmptyStringsEmpty) {
    struct EmptyEditCase {
        const char* name;
        void (*edit)(orvex_wstring& text);
        const char16_t* expected;
    };
    static const EmptyEditCase kEmptyEditCases[] = {
        {"Append", [](orvex_wstring& t) { t += orvex_wstring(u"ab"); }, u"ab"},
        {"PadTrailing", [](orvex_wstring& t) { t.PadTrailing(2, u'.'); }, u".."},
        {"Buffer",
         [](orvex_wstring& t) {
             char16_t* buffer = t.GetBuffer(4);
             buffer[0] = u'x';
             buffer[1] = u'y';
             t.ReleaseBuffer(4);
         },
         u"xy"},
        {"ReleaseWithoutBuffer", [](orvex_wstring& t) { t.ReleaseBuffer(0); }, u""},
        {"Replace", [](orvex_wstring& t) { t.Replace(orvex_wstring(u""), orvex_wstring(u"z")); }, u""},
        {"ToUpper", [](orvex_wstring& t) { t.ToUpper(); }, u""},
        {"Clear", [](orvex_wstring& t) { t.Clear(); }, nullptr},
    };
    for (const EmptyEditCase& c : kEmptyEditCases) {
        SCOPED_TRACE(c.name);
        const orvex_wstring before(u"");
        orvex_wstring narrow("");
        orvex_wstring wide(std::u16string{});
        orvex_wstring copy(before);
        c.edit(narrow);
        c.edit(wide);
        c.edit(copy);
        EXPECT_EQ(narrow, orvex_wstring(c.expected));
        EXPECT_EQ(wide, orvex_wstring(c.expected));
        EXPECT_EQ(copy, orvex_wstring(c.expected));
        // Wide text from an application's buffer may start at an odd address.
        const char unaligned[4] = {'x', 0, 0, 0};
        for (const orvex_wstring& empty : {before, orvex_wstring(u""), orvex_wstring(std::string()),
                                           orvex_wstring(unaligned + 1, orvex_wstring::NTS, ENC_UTF16_LE)}) {
            EXPECT_FALSE(empty.IsNull());
            EXPECT_EQ(empty.GetLength(), 0);
        }
    }
}

// Lasting texts are held uncounted and never freed: every edit must still reach only its writer, and
// the strings holding them stay where the leak checker reaches them (static pointers), as a table of
// names made once per process does.
TEST(orvex_wstring, LastingStringsCopyAndChangeAsAnyOther) {
    struct LastingEditCase {
        const char* name;
        void (*edit)(orvex_wstring& text);
    };
    static const LastingEditCase kLastingEditCases[] = {
        {"Append", [](orvex_wstring& t) { t += orvex_wstring(u"!"); }},
        {"AppendItself", [](orvex_wstring& t) { t += t; }},
        {"Buffer",
         [](orvex_wstring& t) {
             const int32_t bytes = t.GetLengthInBytes();
             t.GetBuffer()[0] = u'#';
             t.ReleaseBuffer(bytes);
         }},
        {"Replace", [](orvex_wstring& t) { t.Replace(orvex_wstring(u"a"), orvex_wstring(u"A")); }},
        {"ToUpper", [](orvex_wstring& t) { t.ToUpper(); }},
        {"Assign", [](orvex_wstring& t) { t = orvex_wstring(u"other"); }},
        {"Clear", [](orvex_wstring& t) { t.Clear(); }},
    };
    static orvex_wstring* const kShort = new orvex_wstring(u"name a");
    // Longer than ICU keeps inside the string object.
    static orvex_wstring* const kLong =
        new orvex_wstring(u"a name longer than the few characters kept inline");
    kShort->MakeLasting();
    kLong->MakeLasting();
    for (const orvex_wstring* lasting : {kShort, kLong}) {
        const std::u16string original = lasting->GetAsWString();
        for (const LastingEditCase& c : kLastingEditCases) {
            SCOPED_TRACE(c.name);
            orvex_wstring copy(*lasting);
            const orvex_wstring otherCopy = copy;
            orvex_wstring assigned(u"counted text");
            assigned = *lasting;
            orvex_wstring expected(original);
            c.edit(expected);
            c.edit(copy);
            c.edit(assigned);
            EXPECT_EQ(copy, expected);
            EXPECT_EQ(assigned, expected);
            EXPECT_EQ(otherCopy.GetAsWString(), original);
            EXPECT_EQ(lasting->GetAsWString(), original);
        }
    }
    // A string made lasting again, NULL, and one whose buffer is open stay as they are; the open one is
    // still freed with its string (the leak checker would report it otherwise).
    kShort->MakeLasting();
    EXPECT_EQ(*kShort, orvex_wstring(u"name a"));
    orvex_wstring null;
    null.MakeLasting();
    EXPECT_TRUE(null.IsNull());
    orvex_wstring open(u"open");
    open.GetBuffer()[0] = u'O';
    open.MakeLasting();
    open.ReleaseBuffer(8);
    EXPECT_EQ(open, orvex_wstring(u"Open"));
}

// A copy taken while a writable buffer is open must not see what is written through it afterwards.
TEST(orvex_wstring, CopyOfAStringWithAnOpenBufferIsItsOwn) {
    for (bool sized : {false, true}) {
        SCOPED_TRACE(sized);
        orvex_wstring text(u"abcd");
        orvex_wstring sharedBefore(text);
        char16_t* buffer = sized ? text.GetBuffer(16) : text.GetBuffer();
        ASSERT_NE(buffer, nullptr);
        orvex_wstring copy(text);
        buffer[0] = u'z';
        text.ReleaseBuffer(8);
        EXPECT_EQ(text, orvex_wstring(u"zbcd"));
        EXPECT_NE(copy, text);
        EXPECT_EQ(sharedBefore, orvex_wstring(u"abcd"));
        // Released, the text is shared again, and the next write still reaches only its writer.
        orvex_wstring sharedAfter(text);
        text.GetBuffer()[1] = u'y';
        text.ReleaseBuffer(8);
        EXPECT_EQ(text, orvex_wstring(u"zycd"));
        EXPECT_EQ(sharedAfter, orvex_wstring(u"zbcd"));
    }
}

TEST(orvex_wstring, ConcatenationAndRepeatHandleNull) {
    const orvex_wstring null;
    const orvex_wstring abc("abc");
    EXPECT_EQ(null + abc, abc);
    EXPECT_EQ(abc + null, abc);
    EXPECT_TRUE((null + null).IsNull());
    EXPECT_EQ("x" + abc, orvex_wstring("xabc"));
    EXPECT_EQ(u"y" + abc, orvex_wstring("yabc"));
    EXPECT_EQ(std::string("z") + abc, orvex_wstring("zabc"));
    EXPECT_EQ(static_cast<const char*>(nullptr) + abc, abc);

    orvex_wstring target("a");
    target += null;
    EXPECT_EQ(target, orvex_wstring("a"));
    orvex_wstring nullTarget;
    nullTarget += abc;
    EXPECT_EQ(nullTarget, abc);

    EXPECT_TRUE(abc.Repeat(0).IsNull());
    EXPECT_EQ(abc.Repeat(3), orvex_wstring("abcabcabc"));
    orvex_wstring nullRepeated = null.Repeat(3);
    EXPECT_FALSE(nullRepeated.IsNull());
    EXPECT_EQ(nullRepeated.GetLength(), 0);
    // count x length beyond what a string can hold is refused, not wrapped to a small allocation.
    EXPECT_TRUE(orvex_wstring('a', 4).Repeat(INT_MAX / 2).IsNull());
}

TEST(orvex_wstring, ComparesWithCountAndCase) {
    struct Case {
        const char16_t* left;
        const char16_t* right;
        int32_t n;
        bool caseSensitive;
        int32_t expected;
    };
    const Case cases[] = {
        {u"abcdef", u"abc", 3, true, 0},
        {u"abc", u"abcdef", 3, true, -1},
        {u"abc", u"ABCdef", 3, false, 0},
        {u"abd", u"abc", 3, true, 1},
        {u"abc", u"abc", 99, true, 0},
        {u"ABC", u"abd", 3, false, -1},
        {u"Stra\u00dfe", u"STRASSE", 99, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        EXPECT_EQ(W(c.left).Compare(W(c.right), c.n, c.caseSensitive), c.expected);
    }
    EXPECT_EQ(W(u"abcdef").CompareN(W(u"abc"), 3), 0);
    EXPECT_EQ(orvex_wstring().CompareN(W(u"a"), 1), -1);
    EXPECT_TRUE(W(u"Latin1").IsEqual(W(u"LATIN1"), false));
    EXPECT_FALSE(W(u"Latin1").IsEqual(W(u"LATIN1"), true));
    EXPECT_FALSE(orvex_wstring().IsEqual(W(u""), false));
    // Code-unit order: U+FF21 sorts after a supplementary character's lead surrogate.
    EXPECT_TRUE(W(u"\U0001F600") < W(u"\uFF21"));
}

TEST(orvex_wstring, CaseInsensitiveMapOrdersNullFirstAndMergesCase) {
    std::map<orvex_wstring, int, orvex_wstring::CaseInsensitiveComparator> map;
    map[W(u"Beta")] = 1;
    map[W(u"alpha")] = 2;
    map[orvex_wstring()] = 3;
    map[W(u"ALPHA")] = 4;
    map[W(u"alphabet")] = 5;
    ASSERT_EQ(map.size(), 4u);
    auto it = map.begin();
    EXPECT_TRUE(it->first.IsNull());
    EXPECT_EQ((++it)->second, 4);
    EXPECT_EQ((++it)->first, W(u"alphabet"));
    EXPECT_EQ((++it)->first, W(u"Beta"));
}

TEST(orvex_wstring, SearchesClampTheirStart) {
    const orvex_wstring text(u"abcabc");
    EXPECT_EQ(text.Find(W(u"bc"), -5), 1);
    EXPECT_EQ(text.Find(W(u"bc"), 2), 4);
    EXPECT_EQ(text.Find(W(u"bc"), 100), -1);
    EXPECT_EQ(text.Find(orvex_wstring()), -1);
    EXPECT_EQ(orvex_wstring().Find(W(u"a")), -1);
    EXPECT_EQ(text.FindLast(W(u"abc")), 3);
    EXPECT_EQ(text.FindLast(W(u"abc"), 4), -1);
    EXPECT_EQ(text.FindFirstNotOf(W(u"ab")), 2);
    EXPECT_EQ(text.FindFirstNotOf(W(u"abc")), -1);
    EXPECT_EQ(text.FindFirstNotOf(W(u"")), 0);
    EXPECT_EQ(text.Substr(2, 2), W(u"ca"));
    EXPECT_EQ(text.Substr(4, 100), W(u"bc"));
    EXPECT_EQ(text.Substr(-3, 2), W(u"ab"));
    EXPECT_EQ(text.Substr(9), W(u""));
    EXPECT_FALSE(text.Substr(9).IsNull());
    EXPECT_TRUE(orvex_wstring().Substr(0).IsNull());
}

TEST(orvex_wstring, TrimsKeepTheirOwnWhiteSpace) {
    orvex_wstring left(u" \t\n\u00a0x \t");
    left.TrimLeft();
    EXPECT_EQ(left, W(u"\n\u00a0x \t"));
    orvex_wstring right(u"x\n \t");
    right.TrimRight();
    EXPECT_EQ(right, W(u"x\n"));
    orvex_wstring full(u" \n\u00a0x\t\n ");
    full.Trim();
    EXPECT_EQ(full, W(u"\u00a0x"));
    orvex_wstring null;
    null.Trim();
    null.TrimLeft();
    null.ToUpper();
    EXPECT_TRUE(null.IsNull());
}

TEST(orvex_wstring, EditsInPlace) {
    orvex_wstring text(u"a-b-c");
    text.Replace(W(u"-"), W(u"--"));
    EXPECT_EQ(text, W(u"a--b--c"));
    text.Replace(orvex_wstring(), W(u"x"));
    EXPECT_EQ(text, W(u"a--b--c"));

    orvex_wstring upper(u"stra\u00dfe");
    upper.ToUpper();
    EXPECT_EQ(upper, W(u"STRASSE"));
    upper.ToLower();
    EXPECT_EQ(upper, W(u"strasse"));

    orvex_wstring padded;
    EXPECT_TRUE(padded.PadTrailing(3, u'*'));
    EXPECT_EQ(padded, W(u"***"));
    EXPECT_FALSE(padded.PadTrailing(2, u'*'));
}

TEST(orvex_wstring, TokenizeSplitsAndHonoursEscapes) {
    struct Case {
        const char16_t* text;
        const char16_t* delimiter;
        std::vector<const char16_t*> tokens;  // nullptr stands for a NULL token
    };
    const Case cases[] = {
        {u"1.2.3", u".", {u"1", u"2", u"3"}},   {u"a;;b", u";", {u"a", u"", u"b"}},
        {u"a;", u";", {u"a", nullptr}},         {u";b", u";", {u"", u"b"}},
        {u"a\\;b;c", u";", {u"a;b", u"c"}},     {u"x\\y;z", u";", {u"x\\y", u"z"}},
        {u"a\\b\\;c", u";", {u"a\\b\\", u"c"}}, {u"a\\;", u";", {u"a;"}},
        {u"a\\;\\;\\;b", u";", {u"a;;;b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(&c - cases));
        const orvex_wstring text(c.text);
        int32_t position = 0;
        for (const char16_t* expected : c.tokens) {
            ASSERT_NE(position, -1);
            orvex_wstring token = text.Tokenize(position, W(c.delimiter));
            if (expected == nullptr) {
                EXPECT_TRUE(token.IsNull());
            } else {
                EXPECT_EQ(token, W(expected));
            }
        }
        EXPECT_EQ(position, -1);
    }
    int32_t position = 0;
    EXPECT_TRUE(orvex_wstring().Tokenize(position, W(u";")).IsNull());
    EXPECT_EQ(position, -1);
}

TEST(orvex_wstring, TokenizeJoinsLongEscapeChainsWithoutDeepRecursion) {
    // Server text can hold any number of escaped delimiters.
    orvex_wstring piece(u"x\\;");
    orvex_wstring text = piece.Repeat(200000);
    int32_t position = 0;
    orvex_wstring token = text.Tokenize(position, W(u";"));
    EXPECT_EQ(token.GetLength(), 400000);
    EXPECT_EQ(position, -1);
}

TEST(orvex_wstring, WritableBufferRoundTrip) {
    orvex_wstring text;
    char16_t* buffer = text.GetBuffer(8);
    ASSERT_NE(buffer, nullptr);
    EXPECT_GE(text.GetCapacityInBytes(), 8);
    EXPECT_EQ(text.GetConstBuffer(), nullptr);
    EXPECT_EQ(text.GetBuffer(8), nullptr);
    buffer[0] = u'h';
    buffer[1] = u'i';
    buffer[2] = 0;
    text.ReleaseBuffer(orvex_wstring::NTS);
    EXPECT_EQ(text, W(u"hi"));

    buffer = text.GetBuffer();
    ASSERT_NE(buffer, nullptr);
    buffer[1] = u'o';
    text.ReleaseBuffer(4);
    EXPECT_EQ(text, W(u"ho"));
    EXPECT_EQ(orvex_wstring().GetBuffer(), nullptr);
}

TEST(orvex_wstring, RegexReplace) {
    orvex_wstring text(u"a1b22c333");
    text.RegexReplace(W(u"[0-9]+"), W(u"#"), 0);
    EXPECT_EQ(text, W(u"a#b#c#"));

    orvex_wstring first(u"a1b22");
    first.RegexReplace(W(u"[0-9]+"), W(u"<$0>"), orvex_wstring::REGEX_FIRST_ONLY);
    EXPECT_EQ(first, W(u"a<1>b22"));

    orvex_wstring caseless(u"Select x");
    caseless.RegexReplace(W(u"select"), W(u"SELECT"), 2);
    EXPECT_EQ(caseless, W(u"SELECT x"));

    try {
        text.RegexReplace(W(u"(ab"), W(u""), 0);
        FAIL() << "an unbalanced pattern must throw";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), W(u"ICURegexError"));
        EXPECT_EQ(e.GetDiagState(), DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
        ASSERT_EQ(e.GetMessageParams().size(), 1u);
        EXPECT_EQ(e.GetMessageParams()[0], W(u"(ab"));
    }
    EXPECT_EQ(text, W(u"a#b#c#"));
}

TEST(orvex_wstring, CharacterProperties) {
    const orvex_wstring text(u"a1\U0001F600 \u0661");
    EXPECT_EQ(text.CharAt(0), U'a');
    EXPECT_EQ(text.CharAt(2), 0x1F600);
    EXPECT_EQ(text.CharAt(3), 0x1F600);
    EXPECT_EQ(text.CharAt(-1), 0xFFFF);
    EXPECT_EQ(text.CharAt(99), 0xFFFF);
    EXPECT_TRUE(text.IsAlpha(0));
    EXPECT_FALSE(text.IsAlpha(1));
    EXPECT_TRUE(text.IsAlnum(1));
    EXPECT_TRUE(text.IsDigit(1));
    EXPECT_TRUE(text.IsDigit(5));  // ARABIC-INDIC DIGIT ONE
    EXPECT_FALSE(text.IsDigit(4));
    EXPECT_FALSE(orvex_wstring().IsAlpha(0));
}

TEST(orvex_wstring, EncodesOut) {
    EXPECT_EQ(orvex_wstring().GetAsEncodedString(ENC_UTF8), "");
    EXPECT_EQ(W(u"").GetAsEncodedString(ENC_UTF8), "");
    EXPECT_EQ(W(u"\u00e9").GetAsEncodedString(ENC_UTF8), "\xc3\xa9");
    EXPECT_EQ(W(u"\u00e9").GetAsEncodedString(ENC_US_ASCII), "\x1a");
    EXPECT_EQ(W(u"A").GetAsEncodedString(ENC_UTF16_BE), std::string("\0A", 2));
    EXPECT_EQ(W(u"\u00e9").GetAsEncodedString(ENC_LATIN1), "\xe9");
    EXPECT_EQ(W(u"\U0001F600").GetAsWString(), u"\U0001F600");
    EXPECT_EQ(orvex_wstring().GetAsWString(), u"");
}

// Stands in for the Platform's converter to show that conversions go through it once it exists.
class RecordingConverter : public IStringConverter {
public:
    void ConvertToWString(const void* source, int32_t byteLength, EncodingType encoding,
                          orvex_wstring& target) override {
        lastEncoding = encoding;
        lastLength = byteLength;
        (void)source;
        target.AdoptStorage(new icu::UnicodeString(u"converted"));
    }
    int32_t GetConvertedLength(const orvex_wstring&, EncodingType) override { return 3; }
    int32_t ConvertFromWString(const orvex_wstring&, void* buffer, int32_t length, EncodingType encoding,
                               bool& truncated) override {
        lastEncoding = encoding;
        std::memcpy(buffer, "out", static_cast<size_t>(length));
        truncated = false;
        return 3;
    }
    int64_t GetEncodedByteLength(const void*, EncodingType) override { return 0; }
    bool WidenBytes(const char*, int32_t, void*, int32_t, EncodingType) override { return false; }
    bool NarrowCodeUnits(const void*, int32_t, EncodingType, char*, int32_t) override { return false; }

    EncodingType lastEncoding = -1;
    int32_t lastLength = 0;
};

TEST(orvex_wstring, ConvertsThroughThePlatformConverterOnceOneExists) {
    RecordingConverter converter;
    SetPlatformStringConverter(&converter);
    orvex_wstring narrow("ab\xC3\xA9");
    EXPECT_EQ(converter.lastLength, orvex_wstring::NTS);
    EXPECT_EQ(converter.lastEncoding, orvex_wstring::GetAnsiEncoding());
    orvex_wstring bytes(static_cast<const void*>("a\xE9"), 2, ENC_LATIN1);
    EXPECT_EQ(converter.lastEncoding, ENC_LATIN1);
    EXPECT_EQ(converter.lastLength, 2);
    // 7-bit text in an encoding that agrees with ASCII is widened without the converter; any other
    // encoding still goes through it.
    converter.lastLength = 0;
    const orvex_wstring ascii[] = {orvex_wstring("plain"), orvex_wstring("with\0nul", 8),
                                   orvex_wstring(static_cast<const void*>("cp"), 2, ENC_CP1252),
                                   orvex_wstring(static_cast<const void*>("us"), 2, ENC_US_ASCII)};
    EXPECT_EQ(converter.lastLength, 0);
    orvex_wstring wideBytes(static_cast<const void*>("\0a"), 2, ENC_UTF16_BE);
    EXPECT_EQ(converter.lastEncoding, ENC_UTF16_BE);
    std::string out = W(u"x").GetAsEncodedString(ENC_CP1252);
    // Wide text needs no converter.
    orvex_wstring wide(u"wide");
    SetPlatformStringConverter(nullptr);

    EXPECT_EQ(narrow, orvex_wstring("converted"));
    EXPECT_EQ(bytes, orvex_wstring("converted"));
    EXPECT_EQ(out, "out");
    EXPECT_EQ(converter.lastEncoding, ENC_CP1252);
    EXPECT_EQ(wide, orvex_wstring("wide"));
    EXPECT_EQ(ascii[0], orvex_wstring(u"plain"));
    EXPECT_EQ(ascii[1], orvex_wstring(u"with\0nul", 8));
    EXPECT_EQ(ascii[2], orvex_wstring(u"cp"));
    EXPECT_EQ(ascii[3], orvex_wstring(u"us"));
    EXPECT_EQ(wideBytes, orvex_wstring("converted"));
    EXPECT_TRUE(orvex_wstring(static_cast<const char*>(nullptr)).IsNull());
}

// Encoding out is sized from a per-character bound and writes once; texts around the stack buffer's
// size, malformed UTF-16 and a stateful encoding whose shift sequences outgrow the bound must all
// come out as ICU's own converter writes them, with and without the Platform's converter.
TEST(orvex_wstring, EncodesOutAsIcuDoes) {
    std::vector<std::u16string> texts = {u"plain",
                                         u"\u00e9\u20ac\U0001F600",
                                         std::u16string(1, 0xD800),
                                         std::u16string(1, 0xDC00),
                                         std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDFFF) +
                                             char16_t(0xDC00) + char16_t(0xD800),
                                         u"\u3042\u3044x\u3046"};
    for (size_t length : {341u, 342u, 343u, 1024u, 5000u}) {
        std::u16string text;
        for (size_t i = 0; text.size() < length; ++i) {
            text += i % 7 == 0 ? u"\u20ac" : (i % 11 == 0 ? u"\u3042" : u"q");
        }
        texts.push_back(text);
    }
    const EncodingType encodings[] = {ENC_UTF8, ENC_LATIN1, GetEncodingFromName("ISO-2022-JP")};
    ICUStringConverter converter;
    for (bool withPlatform : {false, true}) {
        SetPlatformStringConverter(withPlatform ? &converter : nullptr);
        for (const std::u16string& text : texts) {
            const icu::UnicodeString icuText(text.data(), static_cast<int32_t>(text.size()));
            for (EncodingType encoding : encodings) {
                std::string expected(static_cast<size_t>(icuText.extract(0, icuText.length(), nullptr, 0,
                                                                         GetEncodingName(encoding))),
                                     '\0');
                icuText.extract(0, icuText.length(), expected.data(), static_cast<uint32_t>(expected.size()),
                                GetEncodingName(encoding));
                EXPECT_EQ(orvex_wstring(text).GetAsEncodedString(encoding), expected)
                    << "encoding " << encoding << ", " << text.size() << " units, platform " << withPlatform;
            }
        }
    }
    SetPlatformStringConverter(nullptr);
}

}  // namespace
}  // namespace Orvex::Support
