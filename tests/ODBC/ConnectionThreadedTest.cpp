// A connection used from two threads: SQLCancel arriving while a long call runs.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "ODBC/HandleFixture.h"
#include "ODBC/Statement.h"

namespace Orvex::ODBC::Testing {
namespace {

using ConnectionThreadedTest = HandleFixture;

// The cancel only reaches the running call's work: it neither clears the diagnostics that call has
// posted nor replaces the state that call will install.
TEST_F(ConnectionThreadedTest, CancelLeavesARunningCallAlone) {
    SetODBCVersion(SQL_OV_ODBC3);
    Connection& other = Allocate();
    ASSERT_EQ(SQL_SUCCESS, Connect(other));
    SQLHANDLE handle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, other.SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &handle));
    Statement& statement = *Driver::GetInstance().GetStatement(handle);

    Connection& connection = Allocate();
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    m_journal.duringConnect = [&] {
        connection.GetDiagManager().PostWarning(static_cast<Support::DiagState>(0),
                                                Support::ODBC_COMPONENT_ID, u"GenErr", -1, -1);
        entered.set_value();
        released.wait();
    };
    std::future<SQLRETURN> connecting = std::async(std::launch::async, [&] { return Connect(connection); });
    entered.get_future().wait();

    EXPECT_EQ(SQL_INVALID_HANDLE, connection.SQLCancel(statement));
    EXPECT_EQ(1, connection.GetDiagManager().GetRecordCount());
    release.set_value();

    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, connecting.get());
    EXPECT_TRUE(connection.IsConnected());
}

}  // namespace
}  // namespace Orvex::ODBC::Testing
