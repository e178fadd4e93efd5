#include "SQLEngine/ETree/Value/ETStringFns.h"

#include <sqlext.h>

#include <unicode/locid.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ScalarFnTestSupport.h"
#include "tests/SQLEngine/ETree/Value/SqliteReference.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

FnArg Narrow(std::string text) {
    return Text(SQL_VARCHAR, std::move(text));
}
FnArg Wide(std::string text) {
    return Text(SQL_WVARCHAR, std::move(text));
}
FnArg Count(int32_t value) {
    return Fixed(SQL_INTEGER, value);
}

// The value as text: character results as UTF-8, integer results in decimal, "NULL" for NULL.
std::string StringResult(FnCall& call) {
    const Support::SqlTypeMetadata& type = *call.Request().GetMetadata();
    if (type.IsCharacter() || type.IsWideCharacter()) {
        return call.Text();
    }
    return call.Run() ? std::to_string(*static_cast<int32_t*>(call.Request().GetSqlData()->GetBuffer()))
                      : "NULL";
}

struct StringCase {
    const char* name;
    int32_t id;
    std::vector<FnArg> args;
    std::string expected;
};

void CheckStrings(const std::vector<StringCase>& cases) {
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.name);
        FnCall call(c.id, c.args);
        EXPECT_EQ(StringResult(call), c.expected);
    }
}

TEST(ETStringFns, ExtractionClampsPositionsAndCounts) {
    CheckStrings({
        {"LEFT negative", FN_LEFT, {Narrow("abc"), Count(-1)}, ""},
        {"LEFT beyond", FN_LEFT, {Narrow("abc"), Count(10)}, "abc"},
        {"RIGHT none", FN_RIGHT, {Narrow("abc"), Count(0)}, ""},
        {"RIGHT two", FN_RIGHT, {Wide("abc"), Count(2)}, "bc"},
        {"SUBSTRING from 0", FN_SUBSTRING3, {Narrow("abcdef"), Count(0), Count(2)}, "ab"},
        {"SUBSTRING from -5", FN_SUBSTRING3, {Narrow("abcdef"), Count(-5), Count(2)}, "ab"},
        {"SUBSTRING past the end", FN_SUBSTRING2, {Narrow("abc"), Count(4)}, ""},
        {"SUBSTRING negative length", FN_SUBSTRING3, {Narrow("abc"), Count(2), Count(-1)}, ""},
        {"SUBSTRING wide", FN_SUBSTRING3, {Wide("abcdef"), Count(2), Count(3)}, "bcd"},
        {"INSERT inside", FN_INSERT, {Narrow("abcdef"), Count(3), Count(2), Narrow("XY")}, "abXYef"},
        {"INSERT past the end", FN_INSERT, {Narrow("abc"), Count(10), Count(1), Narrow("X")}, "abcX"},
        {"INSERT before the start", FN_INSERT, {Narrow("abc"), Count(0), Count(1), Narrow("X")}, "Xbc"},
        {"INSERT negative length", FN_INSERT, {Wide("abc"), Count(2), Count(-4), Wide("X")}, "aXbc"},
        {"LOCATE empty narrow", FN_LOCATE2, {Narrow(""), Narrow("abc")}, "1"},
        {"LOCATE empty wide", FN_LOCATE2, {Wide(""), Wide("abc")}, "1"},
        {"LOCATE empty just after the end", FN_LOCATE3, {Narrow(""), Narrow("abc"), Count(4)}, "4"},
        {"LOCATE empty past the end", FN_LOCATE3, {Narrow(""), Narrow("abc"), Count(10)}, "0"},
        {"LOCATE empty wide past the end", FN_LOCATE3, {Wide(""), Wide("abc"), Count(5)}, "0"},
        {"LOCATE from a start", FN_LOCATE3, {Narrow("b"), Narrow("abcb"), Count(3)}, "4"},
        {"LOCATE not found", FN_LOCATE3, {Wide("b"), Wide("abc"), Count(4)}, "0"},
    });
}

// A character outside the BMP is one character in both forms, two UTF-16 units in the wide one: no
// position, count or cut splits its surrogate pair.
TEST(ETStringFns, WideAndNarrowFormsCountCharactersAlike) {
    const std::string face = "\xF0\x9F\x98\x80";
    struct FormCase {
        const char* name;
        int32_t id;
        std::vector<std::string> texts;
        std::vector<int32_t> counts;
        std::string expected;
    };
    const FormCase cases[] = {
        {"LENGTH", FN_LENGTH, {face + "x" + face}, {}, "3"},
        {"LEFT", FN_LEFT, {face + "x"}, {1}, face},
        {"RIGHT", FN_RIGHT, {"x" + face}, {1}, face},
        {"SUBSTRING", FN_SUBSTRING3, {face + face + "x"}, {2, 2}, face + "x"},
        {"SUBSTRING to the end", FN_SUBSTRING2, {face + "ab"}, {2}, "ab"},
        {"INSERT", FN_INSERT, {face + face, "-"}, {2, 1}, face + "-"},
        {"LOCATE", FN_LOCATE2, {"x", face + face + "x"}, {}, "3"},
        {"LOCATE from a start", FN_LOCATE3, {face, face + "x" + face}, {2}, "3"},
        {"LOCATE empty", FN_LOCATE2, {"", face}, {}, "1"},
        {"LOCATE empty after the end", FN_LOCATE3, {"", face}, {2}, "2"},
        {"LOCATE empty past the end", FN_LOCATE3, {"", face}, {5}, "0"},
    };
    for (const FormCase& c : cases) {
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (wide ? " wide" : " narrow"));
            std::vector<FnArg> args;
            for (const std::string& text : c.texts) {
                args.push_back(wide ? Wide(text) : Narrow(text));
            }
            for (int32_t count : c.counts) {
                // INSERT takes its counts between the two texts.
                args.insert(c.id == FN_INSERT ? args.end() - 1 : args.end(), Count(count));
            }
            FnCall call(c.id, args);
            EXPECT_EQ(StringResult(call), c.expected);
        }
    }
}

TEST(ETStringFns, CharactersAndCodes) {
    CheckStrings({
        {"CHAR 256", FN_CHAR, {Count(256)}, "NULL"},
        {"CHAR -1", FN_CHAR, {Count(-1)}, "NULL"},
        {"CHAR 0", FN_CHAR, {Count(0)}, std::string(1, '\0')},
        {"CHAR 65", FN_CHAR, {Count(65)}, "A"},
        {"CHAR 233 whole", FN_CHAR, {Count(233)}, "é"},
        {"ASCII empty", FN_ASCII, {Narrow("")}, "NULL"},
        {"ASCII", FN_ASCII, {Narrow("abc")}, "97"},
        {"ASCII wide Latin", FN_ASCII, {Wide("é")}, "233"},
        {"ASCII wide Cyrillic", FN_ASCII, {Wide("Ж")}, "63"},
        {"ASCII reads a whole UTF-8 character", FN_ASCII, {Narrow("éa")}, "233"},
        {"LENGTH trailing blanks", FN_LENGTH, {Text(SQL_CHAR, "ab  ")}, "2"},
        {"LENGTH trailing tab narrow", FN_LENGTH, {Text(SQL_CHAR, "ab\t")}, "3"},
        {"LENGTH trailing tab wide", FN_LENGTH, {Text(SQL_WCHAR, "ab\t")}, "2"},
        {"SOUNDEX empty", FN_SOUNDEX, {Narrow("")}, ""},
        {"SOUNDEX Robert", FN_SOUNDEX, {Narrow("Robert")}, "R163"},
        {"SOUNDEX Rupert", FN_SOUNDEX, {Wide("Rupert")}, "R163"},
        {"SOUNDEX Ashcraft", FN_SOUNDEX, {Narrow("Ashcraft")}, "A261"},
        {"SOUNDEX Tymczak", FN_SOUNDEX, {Narrow("Tymczak")}, "T522"},
        {"SOUNDEX Pfister", FN_SOUNDEX, {Narrow("pfister")}, "P236"},
        {"SOUNDEX A", FN_SOUNDEX, {Narrow("A")}, "A000"},
    });
    for (const FnArg& text : {Narrow("ß"), Wide("ß")}) {
        FnCall call(FN_SOUNDEX, {text});
        ExpectSqlError([&] { call.Run(); }, SESqlErrorId::InvalidArgForSoundExFn);
    }
}

TEST(ETStringFns, TrimsRepeatsAndReplacements) {
    CheckStrings({
        {"LTRIM control characters narrow", FN_LTRIM, {Narrow("\n x")}, "x"},
        {"LTRIM spaces and tabs only wide", FN_LTRIM, {Wide("\n x")}, "\n x"},
        {"RTRIM empty", FN_RTRIM, {Narrow("")}, ""},
        {"RTRIM blanks", FN_RTRIM, {Narrow(" \t ")}, ""},
        {"RTRIM wide", FN_RTRIM, {Wide("a \t")}, "a"},
        {"REPEAT none", FN_REPEAT, {Narrow("ab"), Count(0)}, ""},
        {"REPEAT negative", FN_REPEAT, {Narrow("ab"), Count(-1)}, "NULL"},
        {"REPEAT", FN_REPEAT, {Narrow("ab"), Count(3)}, "ababab"},
        {"REPLACE without overlaps", FN_REPLACE, {Narrow("aaa"), Narrow("aa"), Narrow("b")}, "ba"},
        {"REPLACE empty", FN_REPLACE, {Narrow("abc"), Narrow(""), Narrow("x")}, "abc"},
        {"REPLACE wide", FN_REPLACE, {Wide("a.b.c"), Wide("."), Wide("::")}, "a::b::c"},
        {"SPACE beyond 255", FN_SPACE, {Count(1000)}, std::string(255, ' ')},
        {"SPACE negative", FN_SPACE, {Count(-3)}, ""},
        {"CONCAT", FN_CONCAT, {Narrow("ab"), Narrow("cd")}, "abcd"},
        {"NULL argument", FN_CONCAT, {Narrow("ab"), Null(SQL_VARCHAR, 2)}, "NULL"},
    });
}

TEST(ETStringFns, SizesBeyondACellRaiseRangeErrors) {
    FnCall repeat(FN_REPEAT, {Narrow("abc"), Count(std::numeric_limits<int32_t>::max())});
    ExpectSqlError([&] { repeat.Run(); }, SESqlErrorId::ScalarFnRangeError, {"REPEAT"});
}

TEST(ETStringFns, Utf8TextCountsCharacters) {
    CheckStrings({
        {"LEFT", FN_LEFT, {Narrow("héllo"), Count(2)}, "hé"},
        {"RIGHT", FN_RIGHT, {Narrow("naïve"), Count(3)}, "ïve"},
        {"SUBSTRING", FN_SUBSTRING3, {Narrow("日本語テキスト"), Count(2), Count(3)}, "本語テ"},
        {"SUBSTRING to the end", FN_SUBSTRING2, {Narrow("日本語"), Count(3)}, "語"},
        {"LENGTH", FN_LENGTH, {Narrow("日本 ")}, "2"},
        {"LOCATE", FN_LOCATE2, {Narrow("語"), Narrow("日本語")}, "3"},
        {"LOCATE from a start", FN_LOCATE3, {Narrow("é"), Narrow("éaé"), Count(2)}, "3"},
        {"INSERT", FN_INSERT, {Narrow("日本語"), Count(2), Count(1), Narrow("X")}, "日X語"},
        {"CONCAT", FN_CONCAT, {Narrow("日本"), Narrow("語")}, "日本語"},
        {"UCASE", FN_UCASE, {Narrow("straße")}, "STRASSE"},
        {"LCASE wide", FN_LCASE, {Wide("ÀÉÎ")}, "àéî"},
        {"REPLACE", FN_REPLACE, {Narrow("日本日本"), Narrow("本"), Narrow("の")}, "日の日の"},
    });
}

TEST(ETStringFns, CaseMapsIgnoreTheProcessLocale) {
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    FnCall upper(FN_UCASE, {Narrow("i")});
    const std::string result = upper.Text();
    FnCall lower(FN_LOWER, {Wide("I")});
    const std::string lowered = lower.Text();
    icu::Locale::setDefault(previous, status);
    EXPECT_EQ(result, "I");
    EXPECT_EQ(lowered, "i");
}

TEST(ETStringFns, TrimsServeALongValueInPieces) {
    const std::string text = std::string(40, ' ') + std::string(300, 'x') + " y";
    FnCall call(FN_LTRIM, {Text(SQL_LONGVARCHAR, text)});
    EXPECT_EQ(ReadInPieces(call.Node(), call.Request(), 64), text.substr(40));
    FnCall spaces(FN_SPACE, {Count(200)});
    // Spaces come in the result's own encoding.
    EXPECT_EQ(
        ReadInPieces(spaces.Node(), spaces.Request(), 64),
        Support::orvex_wstring(' ', 200).GetAsEncodedString(spaces.Request().GetMetadata()->GetEncoding()));
}

TEST(ETStringFns, AgreeWithSqlite) {
    SqliteReference sqlite;
    const std::vector<std::string> texts = {"",       "abc",     "  padded  ", "Mixed Case 123",
                                            "a.b..c", "日本語 ", "héllo"};
    const auto quote = [](const std::string& text) { return "'" + text + "'"; };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        FnCall length(FN_LENGTH, {Narrow(text)});
        EXPECT_EQ(StringResult(length), sqlite.Text("length(rtrim(" + quote(text) + "))"));
        FnCall ltrim(FN_LTRIM, {Narrow(text)});
        EXPECT_EQ(StringResult(ltrim), sqlite.Text("ltrim(" + quote(text) + ")"));
        FnCall rtrim(FN_RTRIM, {Narrow(text)});
        EXPECT_EQ(StringResult(rtrim), sqlite.Text("rtrim(" + quote(text) + ")"));
        FnCall replace(FN_REPLACE, {Narrow(text), Narrow("."), Narrow("<>")});
        EXPECT_EQ(StringResult(replace), sqlite.Text("replace(" + quote(text) + ", '.', '<>')"));
        for (int32_t start : {1, 2, 5}) {
            for (int32_t count : {0, 1, 3, 20}) {
                FnCall substring(FN_SUBSTRING3, {Narrow(text), Count(start), Count(count)});
                EXPECT_EQ(StringResult(substring),
                          sqlite.Text("substr(" + quote(text) + ", " + std::to_string(start) + ", " +
                                      std::to_string(count) + ")"));
            }
        }
        if (text.find_first_of("\xC3\xE6") == std::string::npos) {
            FnCall upper(FN_UCASE, {Narrow(text)});
            EXPECT_EQ(StringResult(upper), sqlite.Text("upper(" + quote(text) + ")"));
            FnCall lower(FN_LCASE, {Narrow(text)});
            EXPECT_EQ(StringResult(lower), sqlite.Text("lower(" + quote(text) + ")"));
        }
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
