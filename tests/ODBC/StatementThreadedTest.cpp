// SQLCancel from another thread while a statement executes: the canceller only raises flags, and the
// executing thread ends its own call and cleans up after itself.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ODBC/StatementTestSupport.h"

namespace Orvex::ODBC::StatementTesting {
namespace {

using StatementThreadedTest = StatementFixture;

TEST_F(StatementThreadedTest, CancelFromAnotherThreadStopsARunningExecution) {
    Statement& statement = NewStatement();
    ScriptedExecutor::m_executing = false;
    SQLRETURN executed = SQL_SUCCESS;
    std::thread executing([&] { executed = statement.SQLExecDirectW(Wide(u"WAIT FOR CANCEL"), SQL_NTS); });

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ScriptedExecutor::m_executing && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ScriptedExecutor::m_executing);
    EXPECT_TRUE(statement.IsInCancelableCall());
    const SQLRETURN canceled = statement.SQLCancel();
    executing.join();

    EXPECT_EQ(canceled, SQL_SUCCESS);
    EXPECT_EQ(executed, SQL_ERROR);
    // The running call keeps its own diagnostics: the cancelled execution's, once.
    EXPECT_EQ(FirstSQLState(statement.GetDiagManager()), "HY008");
    EXPECT_EQ(statement.GetDiagManager().GetRecordCount(), 1);
    EXPECT_FALSE(statement.IsInCancelableCall());

    // The executing thread left the statement clean: it runs again, from S1.
    EXPECT_EQ(statement.SQLExecute(), SQL_ERROR);
    EXPECT_EQ(statement.SQLExecDirectW(Wide(u"UPDATE people SET x = 1"), SQL_NTS), SQL_SUCCESS);
}

TEST_F(StatementThreadedTest, CancelRacingShortCallsOnOneStatement) {
    Statement& statement = NewStatement();
    std::thread canceller([&] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_NE(statement.SQLCancel(), SQL_ERROR);
        }
    });
    for (int i = 0; i < 200; ++i) {
        SQLULEN value = 0;
        EXPECT_EQ(statement.SQLGetStmtAttrW(SQL_ATTR_MAX_ROWS, &value, 0, nullptr), SQL_SUCCESS);
        EXPECT_EQ(statement.SQLMoreResults(), SQL_NO_DATA);
    }
    canceller.join();
}

}  // namespace
}  // namespace Orvex::ODBC::StatementTesting
