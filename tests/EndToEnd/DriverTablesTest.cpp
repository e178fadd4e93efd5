// The tables the driver itself answers for, read through the engine: the server's environment, its
// rows and then the two the driver adds, as often as the statement runs.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using DriverTables = StepSuite;

// The keys of the rows, in order.
std::vector<std::string> EnvironmentKeys(const std::vector<StepRow>& rows) {
    std::vector<std::string> keys;
    for (const StepRow& row : rows) {
        keys.push_back(row.empty() ? "" : row.front());
    }
    return keys;
}

TEST_F(DriverTables, TheServerEnvironmentIsReadAgainAtEveryExecution) {
    auto connection = Connect();
    struct EnvironmentCase {
        const char* sql;
        std::vector<std::string> columns;
    };
    const EnvironmentCase cases[] = {
        {"SELECT * FROM spark_system.spark_system", {"envkey", "envvalue"}},
        {"SELECT envvalue, envkey FROM spark_system.spark_system", {"envvalue", "envkey"}},
    };
    for (const EnvironmentCase& c : cases) {
        SCOPED_TRACE(c.sql);
        DriverManagerStatement statement(*connection);
        ASSERT_EQ(PrepareStep(statement, c.sql), SQL_SUCCESS) << statement.Error();
        ASSERT_EQ(ColumnCountStep(statement), static_cast<SQLSMALLINT>(c.columns.size()));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
            for (SQLUSMALLINT column = 1; column <= c.columns.size(); ++column) {
                SQLCHAR name[64] = {};
                SQLSMALLINT nameLength = 0;
                SQLSMALLINT type = 0;
                SQLULEN size = 0;
                SQLSMALLINT digits = 0;
                SQLSMALLINT nullable = 0;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(statement.Handle(), column, name, sizeof name,
                                                         &nameLength, &type, &size, &digits, &nullable)))
                    << statement.Error();
                EXPECT_EQ(reinterpret_cast<const char*>(name), c.columns[column - 1]);
            }
            std::vector<StepRow> rows = FetchSteps(statement);
            if (c.columns.front() == "envvalue") {
                for (StepRow& row : rows) {
                    std::swap(row.at(0), row.at(1));
                }
            }
            const std::vector<std::string> keys = EnvironmentKeys(rows);
            ASSERT_GE(keys.size(), 3u);
            EXPECT_NE(std::find(keys.begin(), keys.end(), "spark.sql.hive.version"), keys.end());
            EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()),
                      (std::vector<std::string>{"sys.env.server.version", "sys.env.distribution.vendor"}));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
        }
    }
}

// The server reports the Hive version it was started with, in its environment and to the driver.
TEST(DriverTablesHiveVersion, TheEnvironmentReportsTheServersHiveVersion) {
    for (const char* version : {"0.13", "1.2.1"}) {
        SCOPED_TRACE(version);
        TestServerProcess server({"--hive-version", version});
        DriverManagerConnection connection(server.Hs2Port(), "");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(
            statement,
            "SELECT envvalue FROM spark_system.spark_system WHERE envkey = 'spark.sql.hive.version'")))
            << statement.Error();
        EXPECT_EQ(FetchSteps(statement), (std::vector<StepRow>{{version}}));
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
