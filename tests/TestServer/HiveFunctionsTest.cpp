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

TEST(HiveFunctions, OtherTimeZonesAreRefusedNotShifted) {
    Database database;
    StatementRunner runner(database);
    SessionContext session;
    EXPECT_ANY_THROW(runner.Run("SELECT from_utc_timestamp('2020-01-31 10:20:30', 'PST')", session));
}

}  // namespace
}  // namespace Orvex::TestServer
