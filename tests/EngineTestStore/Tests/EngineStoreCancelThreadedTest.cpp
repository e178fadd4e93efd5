// A cancel from a second thread through the unixODBC Driver Manager into the engine-backed store: while
// the statement's own thread writes a long parameter array, sorts, loads a join index or searches for
// duplicates. These are threaded tests so that the ThreadSanitizer build also runs them over the driver
// library.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"
#include "tests/EngineTestStore/Tests/EngineStoreSwapSupport.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using EndToEnd::ExecDirectStep;

constexpr int kCancelStoreNoPort = 0;
// Under ThreadSanitizer filling the table is most of the time the cancel test takes.
constexpr SQLINTEGER kCancelStoreRows = 1000000;
// Each query's work takes several seconds here, and writes its first swap file within its first tenth. A
// cancel at once would meet the driver's own check before the engine starts; this one reaches work that
// has begun to swap, so that the files it wrote must go.
constexpr std::chrono::milliseconds kCancelStoreFirstCancel{1000};

// A cancel during a long parameter array stops it with HY008; the sets written before it stay, and the
// status array says which they are.
TEST(EngineStoreInserts, ACancelDuringAParameterArrayKeepsTheSetsBeforeIt) {
    DriverManagerConnection connection(kCancelStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE cancelled (a INTEGER)")))
        << statement.Error();
    // Long enough for several cancels even when the first comes before the call began. They come
    // seldom: a cancel that reaches the statement just after the call ended, before the Driver Manager
    // has taken the call's diagnostics, clears them.
    constexpr SQLULEN kCancelledSets = 1000000;
    std::vector<SQLINTEGER> values(kCancelledSets);
    for (SQLULEN i = 0; i < kCancelledSets; ++i) {
        values[i] = static_cast<SQLINTEGER>(i);
    }
    std::vector<SQLUSMALLINT> statuses(kCancelledSets, SQL_PARAM_UNUSED);
    ASSERT_TRUE(SQL_SUCCEEDED(EndToEnd::PrepareStep(statement, "INSERT INTO cancelled VALUES (?)")));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE,
                                             reinterpret_cast<SQLPOINTER>(kCancelledSets), 0)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                               SQL_INTEGER, 0, 0, values.data(), 0, nullptr)));
    const auto [rc, state] = EndToEnd::CancelledStep(
        statement, std::chrono::milliseconds(250), [&] { return SQLExecute(statement.Handle()); },
        std::chrono::milliseconds(10));
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(state, "HY008");
    const auto written = static_cast<size_t>(
        std::count(statuses.begin(), statuses.end(), static_cast<SQLUSMALLINT>(SQL_PARAM_SUCCESS)));
    EXPECT_LT(written, kCancelledSets);

    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT COUNT(*), MIN(a), MAX(a) FROM cancelled")))
        << statement.Error();
    const std::vector<std::vector<std::string>> rows = statement.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(0), std::to_string(written));
    if (written > 0) {
        // The sets kept are the first ones, in order.
        EXPECT_EQ(rows[0].at(1), "0");
        EXPECT_EQ(rows[0].at(2), std::to_string(written - 1));
    }
}

// Each cancelled query stops with HY008, leaves the temporary files as they were before it, and the
// statement runs the next query.
TEST(EngineStoreCancel, ACancelStopsLongEngineWorkAndLeavesNoTemporaryFile) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"sort", "SELECT a, b FROM big ORDER BY b DESC, a"},
        {"index load", "SELECT s.a, g.b FROM small s JOIN big g ON g.b = s.a"},
        {"distinct", "SELECT DISTINCT c, b - b FROM big"},
        {"count distinct", "SELECT COUNT(DISTINCT b), COUNT(DISTINCT c) FROM big"},
    };
    // One table for every case: filling it is most of the test's time.
    DriverManagerConnection connection(kCancelStoreNoPort, "IndexedJoins=Y;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    FillSwapStoreTable(statement, "big", kCancelStoreRows);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE small (a INTEGER)")))
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "INSERT INTO small VALUES (1), (2), (3)")))
        << statement.Error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<std::string> before = SwapStoreFiles();

        const auto [rc, state] = EndToEnd::CancelledStep(
            statement, std::chrono::milliseconds(250),
            [&] {
                const SQLRETURN executed = ExecDirectStep(statement, c.sql);
                if (!SQL_SUCCEEDED(executed)) {
                    return executed;
                }
                SQLRETURN fetched = SQL_SUCCESS;
                while (SQL_SUCCEEDED(fetched = SQLFetch(statement.Handle()))) {
                }
                return fetched;
            },
            kCancelStoreFirstCancel);
        EXPECT_EQ(rc, SQL_ERROR);
        EXPECT_EQ(state, "HY008");
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        EXPECT_EQ(SwapStoreFiles(), before);

        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT COUNT(*) FROM small")))
            << statement.Error();
        EXPECT_EQ(statement.Rows(), (std::vector<std::vector<std::string>>{{"3"}}));
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
