#include "DriverODBCFixture.h"

#include <cstdlib>
#include <mutex>

// The Driver Manager unloads the driver library at the last disconnect, and what OpenSSL set up inside
// it for the process is never freed; leaks anywhere else are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libcrypto.so\n";
}

namespace Orvex::DriverODBCTesting {

const char* DriverLibraryPath() {
    return ORVEX_DRIVER_LIBRARY;
}

TestServer::TestServer& SharedTestServer() {
    static std::once_flag once;
    static std::unique_ptr<TestServer::TestServer> server;
    std::call_once(once, [] {
        // Driver-wide settings of this machine or user must not change what the tests see.
        setenv("ORVEX_SYSTEM_REGISTRY", "/nonexistent/orvex-system-registry.ini", 1);
        setenv("ORVEX_USER_REGISTRY", "/nonexistent/orvex-user-registry.ini", 1);
        server.reset(new TestServer::TestServer(TestServer::ServerOptions()));
        server->Start();
    });
    return *server;
}

DriverConnection::DriverConnection(const std::string& extraKeys) {
    const int port = SharedTestServer().Hs2Port();
    EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
    const std::string text = std::string("DRIVER={") + DriverLibraryPath() +
                             "};HOST=127.0.0.1;PORT=" + std::to_string(port) +
                             ";AuthMech=0;ThriftTransport=0;" + extraKeys;
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc =
        SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())), SQL_NTS,
                         out, sizeof(out), &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        SQLCHAR state[6] = {};
        SQLCHAR message[512] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, state, &native, message, sizeof(message), &length);
        ADD_FAILURE() << "connecting failed: " << state << " " << message;
    }
}

DriverConnection::~DriverConnection() {
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

DriverStatement::DriverStatement(DriverConnection& connection) {
    EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &m_stmt)));
}

DriverStatement::~DriverStatement() {
    SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

std::string DriverStatement::State() const {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, m_stmt, 1, state, &native, nullptr, 0, &length))) {
        return std::string();
    }
    return reinterpret_cast<const char*>(state);
}

std::string DriverStatement::Message() const {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetDiagRec(SQL_HANDLE_STMT, m_stmt, 1, state, &native, message, sizeof(message), &length))) {
        return std::string();
    }
    return reinterpret_cast<const char*>(message);
}

SQLRETURN DriverStatement::ExecDirect(const std::string& sql) {
    return SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
}

SQLRETURN DriverStatement::Prepare(const std::string& sql) {
    return SQLPrepare(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
}

SQLRETURN DriverStatement::Execute() {
    return SQLExecute(m_stmt);
}

SQLSMALLINT DriverStatement::ColumnCount() {
    SQLSMALLINT count = -1;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &count))) << State() << " " << Message();
    return count;
}

SQLLEN DriverStatement::RowCount() {
    SQLLEN count = -2;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count))) << State() << " " << Message();
    return count;
}

SQLRETURN DriverStatement::Fetch(Row& out_row) {
    out_row.clear();
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (!SQL_SUCCEEDED(rc)) {
        return rc;
    }
    const SQLSMALLINT columns = ColumnCount();
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        char buffer[4096];
        SQLLEN indicator = 0;
        const SQLRETURN got =
            SQLGetData(m_stmt, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, buffer, sizeof(buffer), &indicator);
        EXPECT_TRUE(SQL_SUCCEEDED(got)) << State() << " " << Message();
        out_row.push_back(indicator == SQL_NULL_DATA ? std::string(kNullText) : std::string(buffer));
    }
    return rc;
}

std::vector<Row> DriverStatement::FetchAll(SQLRETURN* out_last) {
    std::vector<Row> rows;
    Row row;
    SQLRETURN rc;
    while (SQL_SUCCEEDED(rc = Fetch(row))) {
        rows.push_back(row);
    }
    if (out_last != nullptr) {
        *out_last = rc;
    } else {
        EXPECT_EQ(rc, SQL_NO_DATA) << State() << " " << Message();
    }
    return rows;
}

}  // namespace Orvex::DriverODBCTesting
