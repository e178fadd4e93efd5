// ODBC scalar functions through the Driver Manager on the default road: the engine writes each call as
// HiveQL, the test server runs it, and the application reads the value ODBC defines. The braces never
// reach the server, so a value coming back shows that the engine's text ran.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ScalarFunctions = StepSuite;

// The outcome of "SELECT <call> FROM all_types WHERE id = <row>": the one value as text, or the error.
struct ScalarFunctionOutcome {
    bool ran = false;
    std::vector<StepRow> rows;
    std::string error;
};

ScalarFunctionOutcome RunScalarFunction(const DriverManagerConnection& connection, const std::string& call,
                                        int row) {
    DriverManagerStatement statement(connection);
    ScalarFunctionOutcome outcome;
    const std::string sql = "SELECT " + call + " AS v FROM all_types WHERE id = " + std::to_string(row);
    if (!SQL_SUCCEEDED(ExecDirectStep(statement, sql))) {
        outcome.error = statement.Error();
        return outcome;
    }
    outcome.ran = true;
    outcome.rows = FetchSteps(statement);
    return outcome;
}

// A leading "~" asks for a number within a relative 1e-9 of the rest, so the server's float text and
// the driver's conversion may differ in their last digits.
void ExpectScalarValue(const std::string& got, const std::string& expected) {
    if (expected.empty() || expected[0] != '~') {
        EXPECT_EQ(got, expected);
        return;
    }
    char* end = nullptr;
    const double value = std::strtod(got.c_str(), &end);
    ASSERT_TRUE(end != got.c_str() && *end == '\0') << got;
    const double want = std::strtod(expected.c_str() + 1, nullptr);
    EXPECT_NEAR(value, want, 1e-9 * std::max(1.0, std::fabs(want))) << got;
}

struct ScalarFunctionCase {
    const char* call;
    int row;  // of all_types: 1 ordinary values, 2 minimums, 3 maximums, 4 NULLs
    const char* expected;
};

// Row 1 holds c_int 3, c_double 2.25, c_string 'hello', c_char 'char      ', c_date 2024-02-29 and
// c_timestamp 2024-02-29 12:34:56.123456.
constexpr ScalarFunctionCase kScalarFunctionCases[] = {
    // String functions.
    {"{fn ASCII(c_string)}", 1, "104"},
    {"{fn CHAR(65)}", 1, "A"},
    {"{fn CONCAT(c_string, '!')}", 1, "hello!"},
    {"{fn CONCAT(c_string, '!')}", 4, "<NULL>"},
    {"{fn LCASE('MiXeD')}", 1, "mixed"},
    {"{fn UCASE(c_string)}", 1, "HELLO"},
    {"{fn ucase(c_string)}", 4, "<NULL>"},
    {"{fn LEFT(c_string, 2)}", 1, "he"},
    {"{fn LEFT(c_string, 9)}", 1, "hello"},
    {"{fn RIGHT(c_string, 3)}", 1, "llo"},
    {"{fn RIGHT(c_string, 9)}", 1, "hello"},
    {"{fn RIGHT(c_string, 0)}", 1, ""},
    {"{fn LENGTH(c_string)}", 1, "5"},
    {"{fn LENGTH('ab  ')}", 1, "2"},
    {"{fn LENGTH(c_string)}", 4, "<NULL>"},
    {"{fn LOCATE('l', c_string)}", 1, "3"},
    {"{fn LOCATE('l', c_string, 4)}", 1, "4"},
    {"{fn LOCATE('l', c_string, 9)}", 1, "0"},
    {"{fn LOCATE('z', c_string)}", 1, "0"},
    {"{fn LOCATE('l', c_string)}", 4, "<NULL>"},
    {"{fn LTRIM('  x ')}", 1, "x "},
    {"{fn RTRIM(' x  ')}", 1, " x"},
    {"{fn REPEAT('ab', 3)}", 1, "ababab"},
    {"{fn REPEAT('ab', 0)}", 1, ""},
    {"{fn SOUNDEX('Robert')}", 1, "R163"},
    {"{fn SPACE(3)}", 1, "   "},
    {"{fn SUBSTRING(c_string, 2, 3)}", 1, "ell"},
    {"{fn SUBSTRING(c_string, 4, 10)}", 1, "lo"},
    {"{fn SUBSTRING(c_string, 9, 2)}", 1, ""},
    {"{fn SUBSTRING(c_string, 2, 3)}", 4, "<NULL>"},
    {"{fn LOWER('AbC')}", 1, "abc"},
    {"{fn UPPER('AbC')}", 1, "ABC"},
    {"c_string + '?'", 1, "hello?"},
    {"c_string + '?'", 4, "<NULL>"},
    // Numeric functions.
    {"{fn ABS(-7)}", 1, "7"},
    {"{fn ABS(c_int)}", 3, "2147483647"},
    {"{fn ACOS(1)}", 1, "~0"},
    {"{fn ASIN(1)}", 1, "~1.5707963267948966"},
    {"{fn ATAN(1)}", 1, "~0.7853981633974483"},
    {"{fn ATAN2(1, 1)}", 1, "~0.7853981633974483"},
    {"{fn ATAN2(-1, 0)}", 1, "~3.141592653589793"},
    {"{fn ATAN2(0, -1)}", 1, "~-1.5707963267948966"},
    {"{fn CEILING(c_double)}", 1, "~3"},
    {"{fn CEILING(-1.5)}", 1, "~-1"},
    {"{fn COS(0)}", 1, "~1"},
    {"{fn DEGREES(PI())}", 1, "~180"},
    {"{fn EXP(0)}", 1, "~1"},
    {"{fn FLOOR(-1.5)}", 1, "~-2"},
    {"{fn LOG(EXP(2))}", 1, "~2"},
    {"{fn LOG10(1000)}", 1, "~3"},
    {"{fn MOD(7, 3)}", 1, "1"},
    {"{fn MOD(-7, 3)}", 1, "-1"},
    {"{fn MOD(7, -3)}", 1, "1"},
    {"{fn MOD(c_int, 2)}", 4, "<NULL>"},
    {"{fn PI()}", 1, "~3.141592653589793"},
    {"{fn POWER(2, 10)}", 1, "~1024"},
    {"{fn RADIANS(180)}", 1, "~3.141592653589793"},
    {"{fn RAND(1)}", 1, "~0.7308781907032909"},
    {"{fn ROUND(2.5, 0)}", 1, "~3"},
    {"{fn ROUND(c_double, 1)}", 1, "~2.3"},
    {"{fn SIGN(-3)}", 1, "~-1"},
    {"{fn SIN(0)}", 1, "~0"},
    {"{fn SQRT(c_double)}", 1, "~1.5"},
    {"{fn TAN(0)}", 1, "~0"},
    {"{fn SQRT(c_double)}", 4, "<NULL>"},
    // SQLite answers these two on the test server; Hive has REPLACE from 1.3 and names IFNULL nvl.
    {"{fn REPLACE(c_string, 'l', 'L')}", 1, "heLLo"},
    {"{fn IFNULL(c_string, 'none')}", 4, "none"},
    {"{fn IFNULL(c_string, 'none')}", 1, "hello"},
    // Date and time functions.
    {"{fn YEAR(c_date)}", 1, "2024"},
    {"{fn YEAR(c_timestamp)}", 2, "1"},
    {"{fn YEAR(c_date)}", 3, "9999"},
    {"{fn YEAR(c_date)}", 4, "<NULL>"},
    {"{fn MONTH(c_timestamp)}", 1, "2"},
    {"{fn DAYOFMONTH(c_date)}", 1, "29"},
    {"{fn HOUR(c_timestamp)}", 1, "12"},
    {"{fn MINUTE(c_timestamp)}", 1, "34"},
    {"{fn SECOND(c_timestamp)}", 1, "56"},
    {"{fn SECOND(c_timestamp)}", 3, "59"},
    {"{fn YEAR({d '2001-07-04'})}", 1, "2001"},
    {"{fn HOUR({ts '2001-07-04 08:09:10'})}", 1, "8"},
    // Conversions, one per SQL type the server has a name for.
    {"{fn CONVERT(c_int, SQL_VARCHAR)}", 1, "3"},
    {"{fn CONVERT(c_int, SQL_WVARCHAR)}", 1, "3"},
    {"{fn CONVERT('42', SQL_INTEGER)}", 1, "42"},
    {"{fn CONVERT('-7', SQL_SMALLINT)}", 1, "-7"},
    {"{fn CONVERT('5', SQL_TINYINT)}", 1, "5"},
    {"{fn CONVERT(c_bigint, SQL_BIGINT)}", 2, "-9223372036854775808"},
    {"{fn CONVERT('2.5', SQL_DOUBLE)}", 1, "~2.5"},
    {"{fn CONVERT('2.5', SQL_REAL)}", 1, "~2.5"},
    {"{fn CONVERT(c_decimal, SQL_DECIMAL)}", 1, "~1234.5678"},
    {"{fn CONVERT(c_timestamp, SQL_TIMESTAMP)}", 1, "2024-02-29 12:34:56.123456"},
    {"{fn CONVERT(c_int, SQL_BIT)}", 1, "1"},
    {"{fn CONVERT(c_int, SQL_BIT)}", 5, "0"},
    {"{fn CONVERT(c_int, SQL_VARCHAR)}", 4, "<NULL>"},
    {"CAST(c_int AS VARCHAR(20))", 1, "3"},
    // Hive's CHAR holds at most 255 characters, whatever the source's length.
    {"{fn CONVERT(c_int, SQL_CHAR)}", 1, "3"},
    {"{fn CONVERT(c_double, SQL_CHAR)}", 1, "2.25"},
    {"{fn CONVERT(c_string, SQL_CHAR)}", 1, "hello"},
    {"{fn CONVERT(c_date, SQL_WCHAR)}", 1, "2024-02-29"},
};

TEST_F(ScalarFunctions, EachCallReturnsTheValueOdbcDefines) {
    auto connection = Connect();
    for (const ScalarFunctionCase& c : kScalarFunctionCases) {
        SCOPED_TRACE(std::string(c.call) + " on row " + std::to_string(c.row));
        const ScalarFunctionOutcome outcome = RunScalarFunction(*connection, c.call, c.row);
        ASSERT_TRUE(outcome.ran) << outcome.error;
        ASSERT_EQ(outcome.rows.size(), 1u);
        ASSERT_EQ(outcome.rows[0].size(), 1u);
        ExpectScalarValue(outcome.rows[0][0], c.expected);
    }
}

// Values that change from call to call: the current date and timestamp are today's in UTC (the test
// server's clock), and RAND stays in [0, 1).
TEST_F(ScalarFunctions, CurrentValuesAndRandomNumbers) {
    auto connection = Connect();
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::gmtime(&now));
    for (const char* call : {"{fn CURRENT_DATE()}", "{fn CURRENT_TIMESTAMP()}"}) {
        SCOPED_TRACE(call);
        const ScalarFunctionOutcome outcome = RunScalarFunction(*connection, call, 1);
        ASSERT_TRUE(outcome.ran) << outcome.error;
        ASSERT_EQ(outcome.rows.size(), 1u);
        EXPECT_EQ(outcome.rows[0][0].substr(0, 10), today);
    }
    const ScalarFunctionOutcome random = RunScalarFunction(*connection, "{fn RAND()}", 1);
    ASSERT_TRUE(random.ran) << random.error;
    ASSERT_EQ(random.rows.size(), 1u);
    const double value = std::strtod(random.rows[0][0].c_str(), nullptr);
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 1.0);
}

struct ScalarFunctionGap {
    const char* call;
    const char* error;  // a part of the server's reason
    const char* reason;
};

// Calls the engine accepts and writes under their ODBC names, which the server (Hive 1.2 by its
// version) does not know: they fail, and the error the application sees names the function the server
// lacks, not the braces of the application's own text.
constexpr ScalarFunctionGap kScalarFunctionGaps[] = {
    {"{fn INSERT(c_string, 2, 1, 'X')}", "near \"INSERT\"", "Hive has no INSERT function"},
    {"{fn CURDATE()}", "no such function: CURDATE", "Hive names it current_date"},
    {"{fn CURTIME()}", "no such function: CURTIME", "Hive has no time-of-day type"},
    {"{fn DAYNAME(c_date)}", "no such function: DAYNAME", "Hive has no DAYNAME"},
    {"{fn DAYOFWEEK(c_date)}", "no such function: DAYOFWEEK", "Hive has it only from 2.2"},
    {"{fn DAYOFYEAR(c_date)}", "no such function: DAYOFYEAR", "Hive has no DAYOFYEAR"},
    {"{fn MONTHNAME(c_date)}", "no such function: MONTHNAME", "Hive has no MONTHNAME"},
    {"{fn NOW()}", "no such function: NOW", "Hive names it current_timestamp"},
    {"{fn QUARTER(c_date)}", "no such function: QUARTER", "Hive has it only from 1.3"},
    {"{fn WEEK(c_date)}", "no such function: WEEK", "Hive names it weekofyear"},
    {"{fn COT(1)}", "no such function: COT", "Hive has no COT"},
    {"{fn TRUNCATE(c_double, 1)}", "no such function: TRUNCATE", "Hive has no TRUNCATE"},
    {"{fn DATABASE()}", "no such function: DATABASE", "Hive names it current_database"},
    {"{fn USER()}", "no such function: USER", "Hive names it current_user"},
    {"{fn CURRENT_TIME()}", "near \"(\"", "Hive has no time-of-day type"},
    {"{fn CURRENT_TIMESTAMP(3)}", "near \"(\"", "Hive's current_timestamp takes no precision"},
    {"{fn TIMESTAMPADD(SQL_TSI_DAY, 1, c_timestamp)}", "no such function: TIMESTAMPADD",
     "Hive has no TIMESTAMPADD"},
    {"{fn TIMESTAMPDIFF(SQL_TSI_DAY, c_timestamp, c_timestamp)}", "no such function: TIMESTAMPDIFF",
     "Hive has no TIMESTAMPDIFF"},
    {"{fn WEEK_ISO(c_date)}", "no such function: WEEK_ISO", "Hive names it weekofyear"},
};

// A bound value inside a call is written into the HiveQL as a literal of the parameter's type, quotes
// and all, and the function reads it as the application bound it.
TEST_F(ScalarFunctions, ParametersAsArguments) {
    struct ScalarFunctionParameter {
        const char* sql;
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        std::string value;  // the C value's bytes
        std::string expected;
    };
    const int32_t minusSeven = -7;
    const std::string minusSevenBytes(reinterpret_cast<const char*>(&minusSeven), sizeof minusSeven);
    const ScalarFunctionParameter cases[] = {
        {"SELECT {fn UCASE(?)} FROM small WHERE id = 1", SQL_C_CHAR, SQL_VARCHAR, "it's", "IT'S"},
        {"SELECT {fn LENGTH(?)} FROM small WHERE id = 1", SQL_C_CHAR, SQL_VARCHAR, "back\\slash ", "10"},
        {"SELECT {fn MOD(?, 3)} FROM small WHERE id = 1", SQL_C_SLONG, SQL_INTEGER, minusSevenBytes, "-1"},
        {"SELECT {fn LOCATE(?, name)} FROM small WHERE id = 3", SQL_C_CHAR, SQL_VARCHAR, "ree", "3"},
    };
    auto connection = Connect();
    for (const ScalarFunctionParameter& c : cases) {
        SCOPED_TRACE(c.sql);
        DriverManagerStatement statement(*connection);
        std::string buffer = c.value;
        SQLLEN length = static_cast<SQLLEN>(buffer.size());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, c.cType, c.sqlType,
                                                   20, 0, buffer.data(), length, &length)));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), std::vector<StepRow>{{c.expected}});
    }
}

// Conversions to a type Hive has no CAST name for cannot be written as HiveQL; the statement fails.
TEST_F(ScalarFunctions, ConversionsWithoutAHiveTypeFail) {
    auto connection = Connect();
    for (const char* call : {"{fn CONVERT(c_timestamp, SQL_DATE)}", "{fn CONVERT(c_int, SQL_NUMERIC)}",
                             "{fn CONVERT(c_int, SQL_FLOAT)}", "{fn CONVERT(c_int, SQL_LONGVARCHAR)}",
                             "{fn CONVERT(c_string, SQL_BINARY)}"}) {
        SCOPED_TRACE(call);
        EXPECT_FALSE(RunScalarFunction(*connection, call, 1).ran);
    }
}

TEST_F(ScalarFunctions, CallsTheServerLacksReportTheMissingFunction) {
    auto connection = Connect();
    for (const ScalarFunctionGap& c : kScalarFunctionGaps) {
        SCOPED_TRACE(std::string(c.call) + ": " + c.reason);
        const ScalarFunctionOutcome outcome = RunScalarFunction(*connection, c.call, 1);
        ASSERT_FALSE(outcome.ran);
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
        EXPECT_EQ(outcome.error.find("unrecognized token"), std::string::npos) << outcome.error;
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
