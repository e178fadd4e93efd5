// Statements the parser refuses: the syntax error with its place marked "<<< ??? >>>", the escapes whose
// words are wrong, and the errors the lexer and the builder raise.
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/DiagState.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::orvex_wstring;
using Testing::ExpectTrees;
using Testing::GrammarCase;
using Testing::LimitProperties;
using Testing::ParseToText;

// The marker follows the token at which the parse failed (at the end, it is appended); where the
// grammar refuses a value it has already read, the marker stands in front of that value. An escape with
// wrong words is abandoned without a message.
constexpr GrammarCase kPSParseErrorCases[] = {
    {"SELECT FROM t", "ParsingFailure | syntax error | SELECT FROM<<< ??? >>> t"},
    {"SELECT * FROM", "ParsingFailure | syntax error | SELECT * FROM<<< ??? >>>"},
    {"", "ParsingFailure | syntax error | <<< ??? >>>"},
    {"SELECT a FROM t x y", "ParsingFailure | syntax error | SELECT a FROM t x y<<< ??? >>>"},
    {"SELECT a FROM t;", "ParsingFailure | syntax error | SELECT a FROM t;<<< ??? >>>"},
    {"SELECT TOP 5 a FROM t LIMIT 10", "TopAndLimit"},
    {"SELECT TOP 'x' a FROM t", "ParsingFailure | syntax error | SELECT TOP <<< ??? >>>'x' a FROM t"},
    {"SELECT TOP :n a FROM t", "ParsingFailure | syntax error | SELECT TOP :<<< ??? >>>n a FROM t"},
    {"SELECT TOP 5 PERCENT a FROM t",
     "ParsingFailure | syntax error | SELECT TOP 5 PERCENT<<< ??? >>> a FROM t"},
    {"SELECT TOP USER a FROM t", "ParsingFailure | syntax error | SELECT TOP <<< ??? >>>USER a FROM t"},
    {"SELECT a FROM t LIMIT 1.5", "ParsingFailure | syntax error | SELECT a FROM t LIMIT <<< ??? >>>1.5"},
    {"(SELECT a FROM t UNION SELECT b FROM u) LIMIT 3",
     "ParsingFailure | syntax error | (SELECT a FROM t UNION SELECT b FROM u) <<< ??? >>>LIMIT 3"},
    {"VALUES (1) LIMIT 3", "ParsingFailure | syntax error | VALUES (1) <<< ??? >>>LIMIT 3"},
    {"SELECT * FROM (SELECT a FROM t LIMIT 1 UNION SELECT b FROM u) x",
     "ParsingFailure | syntax error | SELECT * FROM (SELECT a FROM t LIMIT 1 UNION<<< ??? >>> SELECT b FROM "
     "u) x"},
    {"SELECT a FROM t WHERE x > SOME (SELECT b FROM u)",
     "ParsingFailure | syntax error | SELECT a FROM t WHERE x > SOME<<< ??? >>> (SELECT b FROM u)"},
    {"SELECT CAST(x AS VARCHAR(10))",
     "ParsingFailure | syntax error | SELECT CAST(x AS VARCHAR(<<< ??? >>>10))"},
    {"SELECT COALESCE(a)", "ParsingFailure | syntax error | SELECT COALESCE(a)<<< ??? >>>"},
    {"SELECT {x '1'}", "ParsingFailure | syntax error | SELECT {<<< ??? >>>x '1'}"},
    {"SELECT {fn UCASE(a)", "ParsingFailure | syntax error | SELECT {fn UCASE(a)<<< ??? >>>"},
    {"SELECT a FROM {ox t1 LEFT JOIN t2 ON 1 = 1}", "UknownParsingFailure"},
    {"SELECT --(*vendor(Microsoft),produkt(ODBC) fn ucase(a)*)--", "UknownParsingFailure"},
    {"SELECT a FROM t WHERE --(*vendor(Microsoft),product(ODBC) prad a, b*)--", "UknownParsingFailure"},
    {"DROP TABLE t CASCADE", "ParsingFailure | syntax error | DROP TABLE t CASCADE<<< ??? >>>"},
    {"DROP VIEW v", "ParsingFailure | syntax error | DROP VIEW v<<< ??? >>>"},
    {"SELECT CHECK FROM t", "ParsingFailure | syntax error | SELECT CHECK<<< ??? >>> FROM t"},
    {"SELECT a FROM t WHERE a = :p",
     "ParsingFailure | syntax error | SELECT a FROM t WHERE a = :<<< ??? >>>p"},
    {"SELECT a # b", "ParsingFailure | syntax error | SELECT a #<<< ??? >>> b"},
    {"SELECT \"a", "ParsingFailure | syntax error | SELECT \"<<< ??? >>>a"},
    {"SELECT SQL_FOO", "InvalidSqlDataTypeSpecified | SQL_FOO"},
    {"SELECT SQL_", "InvalidSqlDataTypeSpecified | SQL_"},
    {"SELECT SQL_TSI_DAYS", "InvalidSqlDataTypeSpecified | SQL_TSI_DAYS"},
    {"SELECT INTERVAL '1' DAY(0)", "LeadingPrecisionRangeError"},
    {"SELECT INTERVAL '1' DAY(10)", "LeadingPrecisionRangeError"},
    {"SELECT INTERVAL '1' DAY TO SECOND(10)", "FractionalPrecisionRangeError"},
    {"CREATE TABLE t (d INTERVAL SECOND(2, 10))", "FractionalPrecisionRangeError"},
    {"SELECT é, FROM t", "ParsingFailure | syntax error | SELECT é, FROM<<< ??? >>> t"},
    {"SELECT TOP 'é' a FROM t", "ParsingFailure | syntax error | SELECT TOP <<< ??? >>>'é' a FROM t"},
    {"SELECT a FROM t {", "ParsingFailure | syntax error | SELECT a FROM t {<<< ??? >>>"},
    {"SELECT a [b", "ParsingFailure | syntax error | SELECT a [<<< ??? >>>b"},
};

TEST(PSParseError, MarksWhereEachStatementFails) {
    ExpectTrees(kPSParseErrorCases);
}

TEST(PSParseError, SyntaxErrorIsStateFortyTwoThousandWithItsRecord) {
    LimitProperties properties;
    PSLimitChecker checker(properties.Lookup(), true, false);
    PSParseTreeBuilder builder(&checker, orvex_wstring(u"SELECT FROM t"));
    try {
        builder.Parse();
        FAIL() << "the statement parsed";
    } catch (const PSParserException& e) {
        EXPECT_EQ(e.GetDiagState(), Support::DiagState(55));
        EXPECT_TRUE(e.GetParseErrorRecord().failed);
        EXPECT_TRUE(e.GetParseErrorRecord().hasParserMessage);
        // FROM ends at byte 10: the marker goes behind it.
        EXPECT_EQ(e.GetParseErrorRecord().errorColumn, 12);
    }
}

// A NUL byte is a character the grammar refuses, never the end of the statement: the rest must not be
// dropped silently. Inside quotes it ends nothing either: the quote stays unterminated.
TEST(PSParseError, NulByteIsRefusedNotTakenAsTheEnd) {
    using namespace std::string_literals;
    EXPECT_EQ(ParseToText("DELETE FROM t\0 WHERE id = 5"s),
              "ParsingFailure | syntax error | DELETE FROM t\0<<< ??? >>> WHERE id = 5"s);
    EXPECT_EQ(ParseToText("SELECT 'a\0b'"s), "ParsingFailure | syntax error | SELECT '<<< ??? >>>a\0b'"s);
}

// Without the lexer flag the escape openings are refused, not taken as the end of the text (which
// would run the statement cut short).
TEST(PSParseError, EscapeOpeningsWithoutTheLexerFlagAreRefused) {
    LimitProperties properties;
    PSLimitChecker checker(properties.Lookup(), false, false);
    PSParseTreeBuilder builder(&checker, orvex_wstring(u"SELECT a FROM t WHERE a = {fn NOW()}"));
    EXPECT_THROW(builder.Parse(), PSParserException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
