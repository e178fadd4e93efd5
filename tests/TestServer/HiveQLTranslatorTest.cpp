#include "TestServer/HiveQLTranslator.h"

#include <string>

#include <gtest/gtest.h>

#include "TestServer/ServerError.h"

namespace Orvex::TestServer {
namespace {

struct HiveTranslationCase {
    const char* name;
    const char* hiveQL;
    const char* sqlite;
};

const HiveTranslationCase kHiveTranslationCases[] = {
    {"QuoteEscapedByBackslash", R"(SELECT 'it\'s')", "SELECT 'it''s'"},
    {"DoubledQuoteKept", "SELECT 'it''s'", "SELECT 'it''s'"},
    {"BackslashPair", R"(SELECT 'a\\b')", R"(SELECT 'a\b')"},
    {"ControlEscapes", R"(SELECT 'a\tb\nc')", "SELECT 'a\tb\nc'"},
    {"LikeEscapesKeepBackslash", R"(x LIKE 'a\_b\%')", R"(x LIKE 'a\_b\%')"},
    {"LikeWithItsOwnEscape", R"(x NOT LIKE 'a!_' ESCAPE '!')", R"(x NOT LIKE 'a!_' ESCAPE '!')"},
    {"RlikeIsRegexp", R"(x RLIKE '^a\\.' OR x not rlike 'b')", R"(x REGEXP '^a\.' OR x not REGEXP 'b')"},
    {"NulJoined", R"(SELECT 'a\0b')", "SELECT ('a' || char(0) || 'b')"},
    {"OctalEscapes", R"(SELECT 'a\0121\1010\08\2')", "SELECT ('a\n1A0' || char(0) || '82')"},
    {"CharLengthsHiveTakes", "CAST(x AS CHAR(255)), CAST(y AS VARCHAR( 65535 ))",
     "CAST(x AS CHAR(255)), CAST(y AS VARCHAR( 65535 ))"},
    {"DefaultSchema", "SELECT * FROM default.t, `default`.u", "SELECT * FROM main.t, main.u"},
    {"DefaultInsideLiteralUntouched", "SELECT 'default.t'", "SELECT 'default.t'"},
    {"DefaultColumnNotSchema", "SELECT `default` FROM t", "SELECT `default` FROM t"},
    {"InsertIntoTable", "INSERT INTO TABLE `t` VALUES (1)", "INSERT INTO  `t` VALUES (1)"},
    {"TableAsColumnName", "SELECT table FROM t", "SELECT table FROM t"},
    {"TypedLiterals", "WHERE d = DATE '2020-01-31' AND ts = TIMESTAMP '2020-01-31 10:00:00'",
     "WHERE d =  '2020-01-31' AND ts =  '2020-01-31 10:00:00'"},
    {"DateAsCastTarget", "CAST(x AS DATE)", "hive_date(x  )"},
    {"DoubleQuotedTextIsAString", R"(SELECT "c", "it""s", "a\"b" FROM t)",
     "SELECT 'c', 'it\"s', 'a\"b' FROM t"},
    {"IntervalAfterACall", "CAST(x AS DATE) + INTERVAL '1' DAY",
     "hive_add_interval(hive_date(x  ) , 0, 86400000000)"},
    {"IntervalAfterAQualifiedName", "t.d - INTERVAL 2 MONTHS", "hive_add_interval(t.d , -2, 0)"},
    {"IntervalAfterParentheses", "WHERE a AND (d) - INTERVAL '1' HOUR",
     "WHERE a AND hive_add_interval((d) , 0, -3600000000)"},
    {"IntervalAlone", "SELECT INTERVAL '-1 02:00:00' DAY TO SECOND", "SELECT '-1 02:00:00.000000000'"},
    {"IntervalWordAsName", "SELECT interval FROM t", "SELECT interval FROM t"},
    {"CastAsString", "CAST(65 AS STRING)", "CAST(65 AS TEXT)"},
    {"CastAsTimestampKeepsTheText", "CAST(x AS TIMESTAMP)", "CAST(x AS TEXT)"},
    {"CurrentDateWithParentheses", "SELECT CURRENT_DATE( ), current_timestamp()",
     "SELECT CURRENT_DATE, current_timestamp"},
    {"CastAsBoolean", "SELECT CAST(f(a, (b)) AS BOOLEAN), CAST(x AS INT) AS boolean",
     "SELECT hive_boolean(f(a, (b))  ), CAST(x AS INT) AS boolean"},
    {"CurrentDateAlone", "SELECT current_date FROM t", "SELECT current_date FROM t"},
    {"StringAsAliasKept", "SELECT x AS string FROM t", "SELECT x AS string FROM t"},
    {"BacktickNameWithQuote", "SELECT `a'``b` FROM t", "SELECT `a'``b` FROM t"},
    {"CommentKeptWhole", "SELECT 1 -- it's\n", "SELECT 1 -- it's\n"},
    {"UnterminatedLiteralCopied", "SELECT 'abc", "SELECT 'abc"},
    {"DivisionInDouble", "/* a/b */ SELECT a / 2, a * b / c / -d, '1/2' FROM t",
     "/* a/b */ SELECT a * 1.0 / 2, a * b * 1.0 / c * 1.0 / -d, '1/2' FROM t"},
};

TEST(HiveQLTranslator, RewritesHiveFormsOutsideLiterals) {
    for (const HiveTranslationCase& c : kHiveTranslationCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HiveQLTranslator::Translate(c.hiveQL), c.sqlite);
    }
}

TEST(HiveQLTranslator, RefusesCharacterLengthsHiveRefuses) {
    for (const char* hiveQL :
         {"CAST(x AS CHAR(256))", "CAST(x AS char (0))", "CREATE TABLE t (c VARCHAR(65536))",
          "CAST(x AS VARCHAR(99999999999999999999))"}) {
        SCOPED_TRACE(hiveQL);
        EXPECT_THROW(HiveQLTranslator::Translate(hiveQL), ServerError);
    }
}

}  // namespace
}  // namespace Orvex::TestServer
