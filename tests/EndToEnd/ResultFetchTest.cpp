// Rows of server results as the application fetches them through the Driver Manager: block boundaries,
// a cancel during execution, and a connection that breaks while rows are still coming.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

std::vector<StepRow> FetchedIds(int count) {
    std::vector<StepRow> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({std::to_string(i)});
    }
    return rows;
}

using ResultFetch = StepSuite;

// Blocks of two rows: results of 0, 1, N-1, N, N+1 and 2N rows, on both roads.
TEST_F(ResultFetch, EveryRowOnceAcrossBlockBoundaries) {
    struct FetchCountCase {
        const char* sql;
        int rows;
    };
    const FetchCountCase cases[] = {
        {"SELECT id FROM small WHERE id > 3", 0},
        {"SELECT id FROM small WHERE id <= 1 ORDER BY id", 1},
        {"SELECT id FROM small WHERE id <= 2 ORDER BY id", 2},
        {"SELECT id FROM small ORDER BY id", 3},
        {"SELECT id FROM (SELECT id FROM small UNION ALL SELECT 4) u ORDER BY id", 4},
    };
    for (const char* keys : {"RowsFetchedPerBlock=2;UseNativeQuery=1;", "RowsFetchedPerBlock=2;"}) {
        auto connection = Connect(keys);
        DriverManagerStatement statement(*connection);
        for (const FetchCountCase& c : cases) {
            SCOPED_TRACE(std::string(keys) + c.sql);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) << statement.Error();
            EXPECT_EQ(FetchSteps(statement), FetchedIds(c.rows));
            // The end stays the end.
            StepRow row;
            EXPECT_EQ(FetchStep(statement, row), SQL_NO_DATA);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(statement.Handle(), SQL_CLOSE)));
        }
    }
}

// The client polls the server while a slow statement runs; a cancel from another thread ends the wait.
TEST_F(ResultFetch, CancelDuringExecutionGivesHY008) {
    auto connection = Connect("EnableAsyncExec=1;AsyncExecPollInterval=5;");
    DriverManagerStatement statement(*connection);
    const auto [rc, state] = CancelledStep(statement, std::chrono::milliseconds(200), [&] {
        return ExecDirectStep(statement, "/*+ fault=slow=30000 */ SELECT id FROM small");
    });
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(state, "HY008");
}

// The connection closes after two rows: both arrive, then one error, which every later fetch repeats.
TEST_F(ResultFetch, ServerDropMidFetchGivesEarlierRowsThenTheError) {
    auto connection = Connect("RowsFetchedPerBlock=1;UseNativeQuery=1;");
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(
        ExecDirectStep(statement, "/*+ fault=drop-mid-fetch=2 */ SELECT id FROM small ORDER BY id")))
        << statement.Error();
    SQLRETURN last = SQL_SUCCESS;
    EXPECT_EQ(FetchSteps(statement, &last), FetchedIds(2));
    EXPECT_EQ(last, SQL_ERROR);
    const std::string state = FirstState(statement);
    EXPECT_FALSE(state.empty());
    StepRow row;
    EXPECT_EQ(FetchStep(statement, row), SQL_ERROR);
    EXPECT_EQ(FirstState(statement), state);
}

}  // namespace
}  // namespace Orvex::EndToEnd
