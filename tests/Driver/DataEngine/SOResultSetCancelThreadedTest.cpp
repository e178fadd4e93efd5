// SQLCancel from another thread while SQLFetch waits for a block the server is slow to send: the fetch
// ends with HY008 at once instead of when the block arrives. The driver's own exports are called, without
// a Driver Manager, whose state machine would turn a cancel that comes between two calls into a close.
#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "DSI/IDriver.h"
#include "ODBC/CreateDataStoreDriver.h"
#include "TestServer/TestServer.h"

namespace Orvex::SparkODBC {
namespace {

// The program links the driver's layer ahead of the ODBC layer, which calls the driver's factory: a
// pointer to it, read by the test, brings the factory in before the ODBC layer asks for it.
Support::AutoPtr<DSI::IDriver> (*volatile cancelTestDriverFactory)(void*&) = &ODBC::CreateDataStoreDriver;

std::string CancelTestState(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
    return std::string(reinterpret_cast<const char*>(state)) + " " + reinterpret_cast<const char*>(text);
}

TEST(SOResultSetCancel, CancelDuringABlockedFetchEndsItWithHY008) {
    ASSERT_NE(cancelTestDriverFactory, nullptr);
    // The machine's driver-wide settings take no part.
    setenv("ORVEX_SYSTEM_REGISTRY", "/nonexistent/orvex-system-registry.ini", 1);
    setenv("ORVEX_USER_REGISTRY", "/nonexistent/orvex-user-registry.ini", 1);
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)));
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)));
    std::string keys = "DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=" + std::to_string(server.Hs2Port()) +
                       ";AuthMech=0;ThriftTransport=0;UseNativeQuery=1;RowsFetchedPerBlock=1";
    SQLSMALLINT outLength = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(keys.data()), SQL_NTS,
                                               nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT)))
        << CancelTestState(SQL_HANDLE_DBC, dbc);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)));
    std::string sql = "/*+ fault=slow-fetch=4000 */ SELECT id FROM small ORDER BY id";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
        << CancelTestState(SQL_HANDLE_STMT, stmt);

    // A cancel that comes before the fetch is no cancel at all, so the canceller repeats it until the
    // fetch has ended.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread canceller([&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (!done) {
            SQLCancel(stmt);
            ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; });
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const SQLRETURN rc = SQLFetch(stmt);
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string state = CancelTestState(SQL_HANDLE_STMT, stmt);
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_all();
    canceller.join();
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(state.substr(0, 5), "HY008") << state;
    EXPECT_LT(waited, std::chrono::milliseconds(3000));

    // Freeing the statement waits for the fetch the server is still answering, then all goes.
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    server.Stop();
}

}  // namespace
}  // namespace Orvex::SparkODBC
