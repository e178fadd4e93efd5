// The scanner: which token each lexical form becomes, the text it hands on, its byte columns, and the
// limit checks it makes.
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSSqlGrammar.hpp"
#include "SQLEngine/Parser/PSSqlScanner.h"
#include "Support/ErrorException.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using Testing::LimitProperties;

// The grammar's token numbers are part of the scanner's contract.
static_assert(T_INVALID_CHAR == 258 && T_AVG == 267 && T_CHAR_STR_LIT == 275 && T_COUNT == 283);
static_assert(T_DATATYPE == 286 && T_DECNUM_LIT == 289 && T_EQ == 297 && T_GE == 306 && T_GT == 309);
static_assert(T_IDENTIFIER == 312 && T_LE == 323 && T_LIMIT == 326 && T_LT == 327 && T_NE == 332);
static_assert(T_NOTLIKE == 334 && T_SELECT == 353 && T_SVBEGIN == 359 && T_SVEND == 360);
static_assert(T_TSIDATATYPE == 369 && T_USINT_LIT == 375 && T_YEAR == 383);
static_assert(LOW == 384 && HIGH == 385 && VERY_HIGH == 386);

std::string TokenName(int token) {
    switch (token) {
    case T_IDENTIFIER:
        return "id";
    case T_USINT_LIT:
        return "usint";
    case T_DECNUM_LIT:
        return "dec";
    case T_APPROX_NUM_LIT:
        return "approx";
    case T_CHAR_STR_LIT:
        return "str";
    case T_DATATYPE:
        return "type";
    case T_TSIDATATYPE:
        return "tsi";
    case T_NOTLIKE:
        return "notlike";
    case T_CONCAT:
        return "||";
    case T_NE:
        return "ne";
    case T_SVBEGIN:
        return "svbegin";
    case T_SVEND:
        return "svend";
    case T_INVALID_CHAR:
        return "invalid";
    case T_SELECT:
        return "SELECT";
    case T_COUNT:
        return "COUNT";
    case T_TIMESTAMP:
        return "TIMESTAMP";
    case T_NOT:
        return "NOT";
    default:
        return token < 256 ? std::string(1, static_cast<char>(token)) : "#" + std::to_string(token);
    }
}

// The tokens of text, each as name[:text], separated by blanks; the error key when the scanner throws.
std::string Tokens(const std::string& text, const LimitProperties& properties = LimitProperties(),
                   bool withColumns = false) {
    try {
        PSLimitChecker checker(properties.Lookup(), true, false);
        PSParseTreeBuilder builder(
            &checker, orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8));
        builder.GetLexer()->Initialize(builder.GetStatementText());
        PS_YYLTYPE location{1, 1, 1, 1};
        std::string out;
        for (;;) {
            PS_YYSTYPE value;
            value.text = nullptr;
            const int token =
                PSSqlScanner::Scan(&value, &location, builder.GetLexer()->GetScanner(), &builder, &checker);
            if (token <= 0) {
                return out;
            }
            out += (out.empty() ? "" : " ") + TokenName(token);
            if (value.text != nullptr) {
                out += std::string(":") + value.text;
            }
            if (withColumns) {
                out +=
                    "@" + std::to_string(location.first_column) + "-" + std::to_string(location.last_column);
            }
        }
    } catch (const Support::ErrorException& e) {
        return Testing::ErrorText(e);
    }
}

struct PSSqlScannerTokenCase {
    const char* text;
    const char* tokens;
};

constexpr PSSqlScannerTokenCase kPSSqlScannerCases[] = {
    {"NOT LIKE, NOT\t\r\n LIKE, NOT LIKEX, NOTLIKE", "notlike , notlike , notlike id:X , id:NOTLIKE"},
    {"9223372036854775807 0000000000000000001", "usint:9223372036854775807 usint:0000000000000000001"},
    {"9223372036854775808 9999999999999999999 00000000000000000001",
     "dec:9223372036854775808 dec:9999999999999999999 dec:00000000000000000001"},
    {"1. .5 1e5 1.e5 .5E-3", "dec:1. dec:.5 approx:1e5 approx:1.e5 approx:.5E-3"},
    {"1e 1.5.3 .e5", "usint:1 id:e dec:1.5 dec:.3 . id:e5"},
    {"sql_varchar sql_tsi_day SQL_FOO1 SQL", "type:SQL_VARCHAR tsi:sql_tsi_day id:SQL_FOO1 id:SQL"},
    {"count Timestamp select Select1", "COUNT:count TIMESTAMP:Timestamp SELECT id:Select1"},
    {"'' 'a''b' 'x'", "str:'' str:'a'b' str:'x'"},
    {"'abc", "invalid id:abc"},
    {"\"a\"\"b\" [a]]b] [a[[b] `a``b` \"\" \"\"\"\"\"\"\"\"", "id:a\"b id:a]b id:a[b id:a`b id: id:\"\"\""},
    {"--x\n--(* *)-- SVBEGIN svend", "svbegin svend svbegin svend"},
    {"a --b\nc -- d --(* e\r\nf--\rg --(h\n--(\ni--", "id:a id:c id:f id:g id:i"},
    {"- -1 -\n-a '--' \"--\" --*)-- b", "- - usint:1 - - id:a str:'--' id:--"},
    // Block comments over lines and stars; a hint ("/*+") and a comment left open are no comments.
    {"a/**/b /* x\n* y **/ c/*/*/d '/*' e", "id:a id:b id:c id:d str:'/*' id:e"},
    {"/*+ h */ a /* open", "/ * + id:h * / id:a / * id:open"},
    {"a||b | ! != <> <= >= < > =", "id:a || id:b invalid invalid ne ne #323 #306 #327 #309 #297"},
    {"\\ a] \"x # $ % & : ; @ ^ ~",
     "\\ id:a ] \" id:x invalid invalid invalid invalid invalid invalid invalid invalid invalid"},
    {"( ) * + , - . / ? { }", "( ) * + , - . / ? { }"},
    {"é ñandú", "id:é id:ñandú"},
    {"a   ", "id:a"},
    {"", ""},
    {"SQL_FOO", "InvalidSqlDataTypeSpecified | SQL_FOO"},
    {"SQL_", "InvalidSqlDataTypeSpecified | SQL_"},
    {"SQL_TSI_DAYS", "InvalidSqlDataTypeSpecified | SQL_TSI_DAYS"},
};

TEST(PSSqlScanner, TurnsEachLexicalFormIntoItsToken) {
    for (const PSSqlScannerTokenCase& c : kPSSqlScannerCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(PSSqlScanner, ColumnsCountBytesFromTwo) {
    EXPECT_EQ(Tokens("SELECT  é, x", LimitProperties(), true), "SELECT@2-7 id:é@10-11 ,@12-12 id:x@14-14");
}

// Numbers of any length keep all their digits.
TEST(PSSqlScanner, LongNumberKeepsEveryDigit) {
    const std::string digits(5000, '7');
    EXPECT_EQ(Tokens(digits + " ." + digits), "dec:" + digits + " dec:." + digits);
}

TEST(PSSqlScanner, IdentifierLengthCountsCodeUnitsOfTheName) {
    LimitProperties properties;
    properties.Set(76, 4);
    EXPECT_EQ(Tokens("abcd \"abcd\" [ab]]] éééé SELECTED", properties),
              "MaxIdentifierLenExceeded | SELECTED | 4");
    EXPECT_EQ(Tokens("abcd \"abcd\" [ab]]] éééé SELECT", properties),
              "id:abcd id:abcd id:ab] id:éééé SELECT");
    EXPECT_EQ(Tokens("abcde", properties), "MaxIdentifierLenExceeded | abcde | 4");
    EXPECT_EQ(Tokens("\"ab\"\"cd\"", properties), "MaxIdentifierLenExceeded | ab\"cd | 4");
    EXPECT_EQ(Tokens("sql_tsi_day", properties), "MaxIdentifierLenExceeded | sql_tsi_day | 4");
}

TEST(PSSqlScanner, CharacterLiteralLengthCountsTheValue) {
    LimitProperties properties;
    properties.SetUInt32(67, 3);
    EXPECT_EQ(Tokens("'abc' 'a''b'", properties), "str:'abc' str:'a'b'");
    EXPECT_EQ(Tokens("'abcd'", properties), "MaxCharLiteralLenExceeded | abcd | 3");
}

TEST(PSSqlScanner, ReservedWordsAreRefusedAsWritten) {
    LimitProperties properties;
    properties.SetKeywords(u"FOO,BAR");
    EXPECT_EQ(Tokens("Foo", properties), "ReservedKeywordUsed | Foo");
    EXPECT_EQ(Tokens("\"foo\" select", properties), "id:foo SELECT");
    properties.SetKeywords(u"FOO, BAR");
    EXPECT_EQ(Tokens("bar", properties), "id:bar");
}

}  // namespace
}  // namespace Orvex::SQLEngine
