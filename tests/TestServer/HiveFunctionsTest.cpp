#include "TestServer/HiveFunctions.h"

#include <string>

#include <gtest/gtest.h>

#include "TestServer/Database.h"
#include "TestServer/SessionContext.h"
#include "TestServer/StatementRunner.h"

namespace Orvex::TestServer {
namespace {

// Through the statement runner, as a client's statement arrives: Hive's spelling is translated first.
struct HiveFunctionCase {
    const char* hiveQL;
    const char* expected;  // null: SQL NULL
};

const HiveFunctionCase kHiveFunctionCases[] = {
    {"SELECT CONCAT('a', 'b', 'c')", "abc"},
    {"SELECT CONCAT('a', NULL)", nullptr},
    {"SELECT CAST(UNHEX(HEX(CAST(65 AS INT))) AS STRING)", "A"},
    {"SELECT HEX(255)", "FF"},
    {"SELECT HEX(-1)", "FFFFFFFFFFFFFFFF"},
    {"SELECT HEX('AB')", "4142"},
    {"SELECT UNHEX('zz')", nullptr},
    {"SELECT from_utc_timestamp('2020-01-31 10:20:30', 'UTC+00:00')", "2020-01-31 10:20:30"},
    {"SELECT unix_timestamp('1970-01-02 00:00:01')", "86401"},
    {"SELECT unix_timestamp('1969-12-31 23:59:59')", "-1"},
    {"SELECT unix_timestamp('not a time')", nullptr},
    {"SELECT typeof(CAST(65 AS STRING))", "text"},
    {"SELECT c_string FROM all_types WHERE c_varchar = 'a\\'quote'", "tab\tand\nnewline"},
    {"SELECT ascii('A')", "65"},
    {"SELECT ascii('')", "0"},
    {"SELECT ascii('é')", "-61"},
    {"SELECT ucase('aéz')", "AéZ"},
    {"SELECT lcase(NULL)", nullptr},
    {"SELECT locate('é', 'aébé')", "2"},
    {"SELECT locate('é', 'aébé', 3)", "4"},
    {"SELECT locate('a', 'abc', 0)", "0"},
    {"SELECT locate('a', 'abc', 9)", "0"},
    {"SELECT repeat('ab', -1)", ""},
    {"SELECT space(2)", "  "},
    {"SELECT year('2024-02-29 12:34:56.5')", "2024"},
    {"SELECT month('0001-01-01')", "1"},
    {"SELECT year('not a date')", nullptr},
    {"SELECT hour('2024-02-29')", nullptr},
    {"SELECT hour('07:08:09')", "7"},
    {"SELECT second('9999-12-31 23:59:59.999999')", "59"},
    {"SELECT log(0)", nullptr},
    {"SELECT log(1)", "0"},
    {"SELECT log(2, 8)", "3"},
    {"SELECT abs(rand(1) - 0.7308781907032909) < 1e-15", "1"},
    {"SELECT count(DISTINCT r) FROM (SELECT rand(1) AS r FROM all_types)", "5"},
    {"SELECT rand() >= 0 AND rand() < 1", "1"},
    {"SELECT CAST(3 AS BOOLEAN)", "1"},
    {"SELECT CAST(0.0 AS BOOLEAN)", "0"},
    {"SELECT CAST('false' AS BOOLEAN)", "1"},
    {"SELECT CAST('' AS BOOLEAN)", "0"},
    {"SELECT CAST(NULL AS BOOLEAN)", nullptr},
    {"SELECT typeof(CAST('2024-02-29 12:34:56' AS TIMESTAMP))", "text"},
};

TEST(HiveFunctions, AnswerAsHiveDoes) {
    Database database;
    StatementRunner runner(database);
    SessionContext session;
    for (const HiveFunctionCase& c : kHiveFunctionCases) {
        SCOPED_TRACE(c.hiveQL);
        auto rows = runner.Run(c.hiveQL, session);
        ASSERT_TRUE(rows && rows->HasRow());
        if (c.expected == nullptr) {
            EXPECT_TRUE(rows->IsNull(0));
        } else {
            ASSERT_FALSE(rows->IsNull(0));
            EXPECT_EQ(std::string(rows->GetText(0)), c.expected);
        }
    }
}

// A server must not build a value larger than it may hold because a client asked for it.
TEST(HiveFunctions, RepeatedTextAboveTheLengthLimitIsRefused) {
    Database database;
    StatementRunner runner(database);
    SessionContext session;
    EXPECT_ANY_THROW(runner.Run("SELECT repeat('ab', 9223372036854775807)", session));
    EXPECT_ANY_THROW(runner.Run("SELECT space(2000000000)", session));
}

TEST(HiveFunctions, OtherTimeZonesAreRefusedNotShifted) {
    Database database;
    StatementRunner runner(database);
    SessionContext session;
    EXPECT_ANY_THROW(runner.Run("SELECT from_utc_timestamp('2020-01-31 10:20:30', 'PST')", session));
}

}  // namespace
}  // namespace Orvex::TestServer
