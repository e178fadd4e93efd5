// Rows of server results as the application fetches them: block boundaries, cancellation and a
// connection that breaks while rows are still coming.
#include <gtest/gtest.h>

#include "DriverODBCFixture.h"

namespace Orvex::DriverODBCTesting {
namespace {

std::vector<Row> FetchIds(int count) {
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({std::to_string(i)});
    }
    return rows;
}

// Blocks of two rows: results of 0, 1, N-1, N, N+1 and 2N rows.
TEST(ResultFetch, EveryRowOnceAcrossBlockBoundaries) {
    struct FetchCountCase {
        const char* sql;
        int rows;
    };
    const FetchCountCase cases[] = {
        {"SELECT id FROM small WHERE id > 3", 0},
        {"SELECT id FROM small WHERE id <= 1 ORDER BY id", 1},
        {"SELECT id FROM small WHERE id <= 2 ORDER BY id", 2},
        {"SELECT id FROM small ORDER BY id", 3},
        {"SELECT id FROM (SELECT id FROM small UNION ALL SELECT 4) ORDER BY id", 4},
    };
    for (const char* keys : {"RowsFetchedPerBlock=2;UseNativeQuery=1;", "RowsFetchedPerBlock=2;"}) {
        DriverConnection connection(keys);
        DriverStatement statement(connection);
        for (const FetchCountCase& c : cases) {
            SCOPED_TRACE(std::string(keys) + c.sql);
            ASSERT_TRUE(SQL_SUCCEEDED(statement.ExecDirect(c.sql))) << statement.Message();
            EXPECT_EQ(statement.FetchAll(), FetchIds(c.rows));
            // The end stays the end.
            Row row;
            EXPECT_EQ(statement.Fetch(row), SQL_NO_DATA);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
        }
    }
}

// The connection closes after two rows: both arrive, then one error, which every later fetch repeats.
TEST(ResultFetch, ServerDropMidFetchGivesEarlierRowsThenTheError) {
    DriverConnection connection("RowsFetchedPerBlock=1;UseNativeQuery=1;");
    DriverStatement statement(connection);
    ASSERT_TRUE(
        SQL_SUCCEEDED(statement.ExecDirect("/*+ fault=drop-mid-fetch=2 */ SELECT id FROM small ORDER BY id")))
        << statement.Message();
    SQLRETURN last = SQL_SUCCESS;
    EXPECT_EQ(statement.FetchAll(&last), FetchIds(2));
    EXPECT_EQ(last, SQL_ERROR);
    const std::string state = statement.State();
    EXPECT_FALSE(state.empty());
    Row row;
    EXPECT_EQ(statement.Fetch(row), SQL_ERROR);
    EXPECT_EQ(statement.State(), state);
}

}  // namespace
}  // namespace Orvex::DriverODBCTesting
