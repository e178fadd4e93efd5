// The results of a query run with an array of parameter sets, one per set, read one after another with
// SQLMoreResults: what a result holds (its server operation, its prefetch thread and row blocks) goes
// once the application has moved past it, so that a long array costs what one result costs.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using ParameterSetResults = StepSuite;

size_t ParameterSetResultsThreadCount() {
    size_t count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            count += entry->d_name[0] != '.';
        }
        closedir(tasks);
    }
    return count;
}

// One integer parameter bound as an array of sets.
void BindParameterSetResultsIds(SQLHSTMT h, SQLINTEGER* ids, SQLULEN sets) {
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(sets), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, nullptr)));
}

// Each result is left after its first row, while its prefetch thread has the next block in hand and
// waits to fetch the one after: left alone, every result would keep its thread to the end.
TEST_F(ParameterSetResults, ResultsLeftBehindKeepNoThreads) {
    constexpr SQLULEN kSets = 300;
    auto connection = Connect("RowsFetchedPerBlock=1;");
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    std::vector<SQLINTEGER> lowest(kSets, 1);
    std::vector<SQLUSMALLINT> statuses(kSets, SQL_PARAM_UNUSED);
    BindParameterSetResultsIds(h, lowest.data(), kSets);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0)));
    const size_t before = ParameterSetResultsThreadCount();
    ASSERT_EQ(ExecDirectStep(statement, "SELECT name FROM small WHERE id >= ? ORDER BY id"), SQL_SUCCESS)
        << statement.Error();
    EXPECT_EQ(statuses, std::vector<SQLUSMALLINT>(kSets, SQL_PARAM_SUCCESS));

    size_t results = 0;
    size_t mostThreads = 0;
    do {
        StepRow row;
        ASSERT_EQ(FetchStep(statement, row), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(row, StepRow{"one"});
        ++results;
        mostThreads = std::max(mostThreads, ParameterSetResultsThreadCount());
    } while (SQL_SUCCEEDED(SQLMoreResults(h)));
    EXPECT_EQ(results, kSets);
    // The result being read has one thread; the others have none left.
    EXPECT_LE(mostThreads, before + 2);
}

// Moving past results, read or not, loses nothing of those still ahead, and the last one is read to
// its end; a second execution starts over with a full set of results.
TEST_F(ParameterSetResults, EveryResultStillReadsWhole) {
    constexpr SQLULEN kSets = 3;
    auto connection = Connect("RowsFetchedPerBlock=1;");
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    SQLINTEGER lowest[kSets] = {1, 2, 3};
    BindParameterSetResultsIds(h, lowest, kSets);
    ASSERT_EQ(PrepareStep(statement, "SELECT name FROM small WHERE id >= ? ORDER BY id"), SQL_SUCCESS)
        << statement.Error();
    for (int execution = 0; execution < 2; ++execution) {
        SCOPED_TRACE(execution);
        ASSERT_EQ(SQLExecute(h), SQL_SUCCESS) << statement.Error();
        // The first result is left unread, the second after one row, the third is read whole.
        ASSERT_EQ(SQLMoreResults(h), SQL_SUCCESS) << statement.Error();
        StepRow row;
        ASSERT_EQ(FetchStep(statement, row), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(row, StepRow{"two"});
        ASSERT_EQ(SQLMoreResults(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), std::vector<StepRow>{{"three"}});
        EXPECT_EQ(SQLMoreResults(h), SQL_NO_DATA);
    }
}

// A port nobody listens on now, for the server's HiveServer1 side, which the suite's server leaves
// unnamed.
int ParameterSetResultsFreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(s);
    return ntohs(address.sin_port);
}

// A HiveServer1 connection keeps the rows of its last statement only: each result still reads the rows
// of its own set, whether the one before it was read or skipped.
TEST(ParameterSetResultsHs1, EachResultReadsTheRowsOfItsOwnSet) {
    const int hs1 = ParameterSetResultsFreePort();
    TestServerProcess server({"--hs1-port", std::to_string(hs1)});
    DriverManagerConnection connection(hs1, "SparkServerType=1;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    SQLHSTMT h = statement.Handle();
    constexpr SQLULEN kSets = 3;
    SQLINTEGER ids[kSets] = {1, 2, 3};
    BindParameterSetResultsIds(h, ids, kSets);
    ASSERT_EQ(PrepareStep(statement, "SELECT name FROM small WHERE id = ?"), SQL_SUCCESS)
        << statement.Error();
    for (int execution = 0; execution < 2; ++execution) {
        SCOPED_TRACE(execution);
        ASSERT_EQ(SQLExecute(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), std::vector<StepRow>{{"one"}});
        ASSERT_EQ(SQLMoreResults(h), SQL_SUCCESS) << statement.Error();
        ASSERT_EQ(SQLMoreResults(h), SQL_SUCCESS) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), std::vector<StepRow>{{"three"}});
        EXPECT_EQ(SQLMoreResults(h), SQL_NO_DATA);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
