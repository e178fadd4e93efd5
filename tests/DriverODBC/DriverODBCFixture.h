// Equipment of the tests that drive the driver library through the unixODBC Driver Manager: the test
// server in-process on free ports, connections by connection string, and statements read as text.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestServer/TestServer.h"

namespace Orvex::DriverODBCTesting {

// The path of the driver library under test.
const char* DriverLibraryPath();

// The test server, started once per test program on free ports; the machine's own driver settings are
// kept out of the driver's reach.
TestServer::TestServer& SharedTestServer();

using Row = std::vector<std::string>;
constexpr const char* kNullText = "<null>";

// One connection (and its environment) to the shared test server; freed when it goes.
class DriverConnection {
public:
    // Extra keys ("RowsFetchedPerBlock=2;UseNativeQuery=1;") follow the server's address and login.
    explicit DriverConnection(const std::string& extraKeys = std::string());
    ~DriverConnection();
    DriverConnection(const DriverConnection&) = delete;
    DriverConnection& operator=(const DriverConnection&) = delete;

    SQLHDBC Handle() const { return m_dbc; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
};

// One statement handle on a connection.
class DriverStatement {
public:
    explicit DriverStatement(DriverConnection& connection);
    ~DriverStatement();
    DriverStatement(const DriverStatement&) = delete;
    DriverStatement& operator=(const DriverStatement&) = delete;

    SQLHSTMT Handle() const { return m_stmt; }
    // The SQLSTATE of the first diagnostic record and its message ("" and "" without one).
    std::string State() const;
    std::string Message() const;

    SQLRETURN ExecDirect(const std::string& sql);
    SQLRETURN Prepare(const std::string& sql);
    SQLRETURN Execute();
    // SQLFetch, then every column of the row read as text through SQLGetData (kNullText for NULL).
    SQLRETURN Fetch(Row& out_row);
    // Every remaining row, up to SQL_NO_DATA or the first error, whose return code out_last gets.
    std::vector<Row> FetchAll(SQLRETURN* out_last = nullptr);
    SQLSMALLINT ColumnCount();
    SQLLEN RowCount();

private:
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
};

}  // namespace Orvex::DriverODBCTesting
