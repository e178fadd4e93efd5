// The tables the driver itself answers for, read through the engine: the server's environment, its
// rows and then the two the driver adds, as often as the statement runs.
#include <algorithm>
#include <functional>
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
                EXPECT_EQ(DescribeColumnStep(statement, column).name, c.columns[column - 1]);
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

// The environment as a pair per row: the server's "set -v" rows read natively (one "key=value" column, or
// the key and value already split), then the driver's two rows as the engine's table ends with them.
std::vector<StepRow> ExpectedEnvironment(DriverManagerStatement& native, const std::vector<StepRow>& table) {
    std::vector<StepRow> environment;
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(native, "set -v"))) << native.Error();
    for (const StepRow& row : FetchSteps(native)) {
        if (row.size() >= 2) {
            environment.push_back({row.at(0), row.at(1)});
            continue;
        }
        const std::string& text = row.at(0);
        const size_t equals = text.find('=');
        environment.push_back(
            {text.substr(0, equals), equals == std::string::npos ? "" : text.substr(equals + 1)});
    }
    if (table.size() >= 2) {
        environment.insert(environment.end(), table.end() - 2, table.end());
    }
    return environment;
}

// Queries over the environment table, each checked against rows worked out here from the native rows.
TEST_F(DriverTables, QueriesOverTheEnvironmentGiveTheRowsOfItsNativeRows) {
    auto connection = Connect();
    auto native = Connect("UseNativeQuery=1;");
    DriverManagerStatement whole(*connection);
    ASSERT_TRUE(
        SQL_SUCCEEDED(ExecDirectStep(whole, "SELECT envkey, envvalue FROM spark_system.spark_system")))
        << whole.Error();
    const std::vector<StepRow> table = FetchSteps(whole);
    DriverManagerStatement nativeStatement(*native);
    const std::vector<StepRow> env = ExpectedEnvironment(nativeStatement, table);
    ASSERT_EQ(table, env);
    ASSERT_EQ(EnvironmentKeys(env).back(), "sys.env.distribution.vendor");

    using Rows = std::vector<StepRow>;
    using Pick = std::function<bool(const StepRow&)>;
    // The key of every environment row that passes.
    auto keysWhere = [&](const Pick& pick) {
        Rows rows;
        for (const StepRow& row : env) {
            if (pick(row)) {
                rows.push_back({row[0]});
            }
        }
        return rows;
    };
    auto keyIs = [](const std::string& key) { return [key](const StepRow& row) { return row[0] == key; }; };
    auto keyStarts = [](const std::string& prefix) {
        return [prefix](const StepRow& row) { return row[0].rfind(prefix, 0) == 0; };
    };
    auto sortedKeys = [&](bool descending) {
        Rows rows = keysWhere([](const StepRow&) { return true; });
        std::sort(rows.begin(), rows.end());
        if (descending) {
            std::reverse(rows.begin(), rows.end());
        }
        return rows;
    };
    auto concat = [](Rows first, const Rows& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    auto pairsWhere = [&](const std::function<bool(const StepRow&, const StepRow&)>& pick) {
        Rows rows;
        for (const StepRow& a : env) {
            for (const StepRow& b : env) {
                if (pick(a, b)) {
                    rows.push_back({a[0], b[0]});
                }
            }
        }
        return rows;
    };
    const std::string maxKey = sortedKeys(true).front()[0];
    Rows topThree = sortedKeys(false);
    topThree.resize(std::min<size_t>(3, topThree.size()));
    Rows distinctPrefixes;
    for (const StepRow& row : env) {
        const StepRow prefix{row[0].substr(0, 4)};
        if (std::find(distinctPrefixes.begin(), distinctPrefixes.end(), prefix) == distinctPrefixes.end()) {
            distinctPrefixes.push_back(prefix);
        }
    }
    Rows keyValuePairs;
    for (const StepRow& row : env) {
        keyValuePairs.push_back({row[0], row[1]});
    }

    struct EnvironmentQuery {
        std::string sql;
        Rows expected;
        bool ordered;
    };
    const std::string t = "spark_system.spark_system";
    const EnvironmentQuery queries[] = {
        {"SELECT envkey FROM " + t + " WHERE envkey = 'spark.sql.hive.version'",
         keysWhere(keyIs("spark.sql.hive.version")), false},
        {"SELECT envkey FROM " + t + " WHERE envkey = 'sys.env.server.version'",
         keysWhere(keyIs("sys.env.server.version")), false},
        {"SELECT envkey FROM " + t + " WHERE envkey = 'no.such.key'", {}, false},
        {"SELECT envkey FROM " + t +
             " WHERE envkey IN ('hive.execution.engine', 'sys.env.distribution.vendor', 'no.such.key')",
         keysWhere([](const StepRow& row) {
             return row[0] == "hive.execution.engine" || row[0] == "sys.env.distribution.vendor";
         }),
         false},
        {"SELECT envkey FROM " + t + " WHERE envkey > 'orvex'",
         keysWhere([](const StepRow& row) { return row[0] > "orvex"; }), false},
        {"SELECT envkey FROM " + t + " WHERE envkey BETWEEN 'hive.server2' AND 'spark.sql.hive.version'",
         keysWhere([](const StepRow& row) {
             return row[0] >= "hive.server2" && row[0] <= "spark.sql.hive.version";
         }),
         false},
        {"SELECT envkey FROM " + t + " WHERE envkey LIKE 'hive.%'", keysWhere(keyStarts("hive.")), false},
        {"SELECT envkey FROM " + t + " WHERE envkey LIKE 'sys.env.%'", keysWhere(keyStarts("sys.env.")),
         false},
        {"SELECT envkey FROM " + t + " ORDER BY envkey", sortedKeys(false), true},
        {"SELECT envkey FROM " + t + " ORDER BY envkey DESC", sortedKeys(true), true},
        {"SELECT DISTINCT SUBSTRING(envkey, 1, 4) FROM " + t, distinctPrefixes, false},
        {"SELECT DISTINCT envkey FROM (SELECT envkey FROM " + t + " UNION ALL SELECT envkey FROM " + t +
             ") doubled",
         keysWhere([](const StepRow&) { return true; }), false},
        {"SELECT TOP 3 envkey FROM " + t + " ORDER BY envkey", topThree, true},
        {"SELECT envkey FROM " + t + " WHERE envkey LIKE 'hive.%' UNION ALL SELECT envkey FROM " + t +
             " WHERE envkey LIKE 'sys.%'",
         concat(keysWhere(keyStarts("hive.")), keysWhere(keyStarts("sys."))), false},
        {"SELECT a.envkey, b.envvalue FROM " + t + " a JOIN " + t + " b ON a.envkey = b.envkey",
         keyValuePairs, false},
        {"SELECT a.envkey, b.envkey FROM " + t + " a CROSS JOIN " + t + " b WHERE a.envkey < b.envkey",
         pairsWhere([](const StepRow& a, const StepRow& b) { return a[0] < b[0]; }), false},
        {"SELECT a.envkey FROM " + t + " a WHERE EXISTS (SELECT * FROM " + t +
             " b WHERE b.envkey = a.envkey AND b.envkey LIKE 'sys.%')",
         keysWhere(keyStarts("sys.")), false},
        {"SELECT a.envkey FROM " + t + " a WHERE NOT EXISTS (SELECT * FROM " + t +
             " b WHERE b.envkey > a.envkey)",
         Rows{{maxKey}}, false},
    };
    for (const EnvironmentQuery& query : queries) {
        SCOPED_TRACE(query.sql);
        DriverManagerStatement statement(*connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, query.sql))) << statement.Error();
        Rows rows = FetchSteps(statement);
        Rows expected = query.expected;
        if (!query.ordered) {
            std::sort(rows.begin(), rows.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(rows, expected);
    }

    // The key as a parameter, as applications look one up: every key the native rows hold finds its row.
    DriverManagerStatement lookup(*connection);
    ASSERT_EQ(PrepareStep(lookup, "SELECT envkey, envvalue FROM " + t + " WHERE envkey = ?"), SQL_SUCCESS)
        << lookup.Error();
    char key[256] = {};
    SQLLEN keyLength = SQL_NTS;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(lookup.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                               sizeof key - 1, 0, key, sizeof key, &keyLength)))
        << lookup.Error();
    for (const StepRow& row : env) {
        SCOPED_TRACE(row[0]);
        ASSERT_LT(row[0].size(), sizeof key);
        std::copy(row[0].begin(), row[0].end(), key);
        key[row[0].size()] = '\0';
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(lookup.Handle()))) << lookup.Error();
        EXPECT_EQ(FetchSteps(lookup), Rows{row});
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(lookup.Handle(), SQL_CLOSE)));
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
