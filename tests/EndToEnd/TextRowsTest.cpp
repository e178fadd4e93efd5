// HiveServer1 sends each row as one text of tab-separated fields, and a tab inside a value as it is:
// a row whose fields are not the result's columns, and text that is no number in a number column, fail
// the fetch with an error rather than deliver shifted values or a 0.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

struct TextRowsFetched {
    std::vector<StepRow> rows;  // those read before the first failure
    SQLRETURN last = SQL_SUCCESS;
    std::string state;
    std::string error;
};

// Fetches every row, each cell by SQLGetData as text, until the first call that does not succeed.
TextRowsFetched FetchTextRows(DriverManagerStatement& statement, SQLSMALLINT columns) {
    TextRowsFetched out;
    while (SQL_SUCCEEDED(out.last = SQLFetch(statement.Handle()))) {
        StepRow row;
        for (SQLSMALLINT c = 1; c <= columns && SQL_SUCCEEDED(out.last); ++c) {
            char cell[256];
            SQLLEN indicator = 0;
            out.last = SQLGetData(statement.Handle(), static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, cell,
                                  sizeof cell, &indicator);
            row.emplace_back(indicator == SQL_NULL_DATA ? "<NULL>" : cell);
        }
        if (!SQL_SUCCEEDED(out.last)) {
            break;
        }
        out.rows.push_back(row);
    }
    out.state = FirstState(statement);
    out.error = statement.Error();
    return out;
}

TEST(TextRows, ATabInsideAValueOrTextInANumberColumnFailsTheFetch) {
    TestServerProcess server;
    {
        DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
        for (const char* sql : {"CREATE TABLE tabbed (id INT, s STRING, t STRING, n INT)",
                                "INSERT INTO tabbed VALUES (1, 'a b', 'fine', 4), (2, 'x\\ty', 'plain', 5)",
                                // SQLite keeps text that is no number as it is in a number column, so the
                                // server sends that text for a number.
                                "CREATE TABLE wordy (id INT, n INT, b BIGINT, d DOUBLE, m DECIMAL(6,2))",
                                "INSERT INTO wordy VALUES (1, 7, 8, 9.5, 1.25)",
                                "INSERT INTO wordy VALUES (2, 'plain', 8, 9.5, 1.25)",
                                "INSERT INTO wordy VALUES (3, 7, 'plain', 9.5, 1.25)",
                                "INSERT INTO wordy VALUES (4, 7, 8, '9.5 EUR', 1.25)",
                                "INSERT INTO wordy VALUES (5, 7, 8, 9.5, '1.25 EUR')"}) {
            DriverManagerStatement statement(setup);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
        }
    }
    struct Case {
        const char* sql;
        SQLSMALLINT columns;
        std::vector<StepRow> before;  // the rows read before the failure
        const char* state;
        const char* text;  // part of the error's text
    };
    const Case cases[] = {
        {"SELECT * FROM tabbed ORDER BY id",
         4,
         {{"1", "a b", "fine", "4"}},
         "HY000",
         "5 tab-separated fields"},
        {"SELECT s, id FROM tabbed ORDER BY id", 2, {{"a b", "1"}}, "HY000", "3 tab-separated fields"},
        {"SELECT n FROM wordy WHERE id IN (1, 2) ORDER BY id", 1, {{"7"}}, "22018", "'plain'"},
        {"SELECT b FROM wordy WHERE id IN (1, 3) ORDER BY id", 1, {{"8"}}, "22018", "'plain'"},
        {"SELECT d FROM wordy WHERE id IN (1, 4) ORDER BY id", 1, {{"9.5"}}, "22018", "'9.5 EUR'"},
        {"SELECT m FROM wordy WHERE id IN (1, 5) ORDER BY id", 1, {{"1.25"}}, "22018", "1.25 EUR"},
    };
    // The engine's road and native text read the same rows.
    for (const char* keys : {"SparkServerType=1;", "SparkServerType=1;UseNativeQuery=1;"}) {
        DriverManagerConnection connection(server.Hs1Port(), keys);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(keys) + c.sql);
            DriverManagerStatement statement(connection);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) << statement.Error();
            const TextRowsFetched fetched = FetchTextRows(statement, c.columns);
            EXPECT_EQ(fetched.rows, c.before) << fetched.error;
            EXPECT_EQ(fetched.last, SQL_ERROR);
            EXPECT_EQ(fetched.state, c.state);
            EXPECT_NE(fetched.error.find(c.text), std::string::npos) << fetched.error;
        }
        // The connection goes on.
        DriverManagerStatement next(connection);
        EXPECT_EQ(QueryRowsStep(next, "SELECT id, n FROM wordy WHERE id = 1"),
                  (std::vector<StepRow>{{"1", "7"}}));
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
