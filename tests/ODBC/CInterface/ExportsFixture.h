// The exported functions called in-process over the test data store: an environment, a connection and
// one statement, and the SQLSTATE a call left on a handle.
#pragma once

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace Orvex::ODBC::Testing {

// The SQLSTATE of a handle's diagnostic record; empty without one.
inline std::string StateOf(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record = 1) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[256];
    SQLSMALLINT length = 0;
    if (SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length) !=
        SQL_SUCCESS) {
        return "";
    }
    return reinterpret_cast<const char*>(state);
}

// An environment, a connection to the test data store and one statement.
class Exports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment), SQL_SUCCESS);
        ASSERT_EQ(SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                                reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                  SQL_SUCCESS);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection), SQL_SUCCESS);
        const SQLRETURN rc = SQLDriverConnect(m_connection, nullptr, (SQLCHAR*)"DRIVER={OrvexTest};", SQL_NTS,
                                              nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << StateOf(SQL_HANDLE_DBC, m_connection);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &m_statement), SQL_SUCCESS);
    }
    void TearDown() override {
        if (m_statement != SQL_NULL_HANDLE) {
            SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        }
        SQLDisconnect(m_connection);
        SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }

    SQLHANDLE m_environment = SQL_NULL_HANDLE;
    SQLHANDLE m_connection = SQL_NULL_HANDLE;
    SQLHANDLE m_statement = SQL_NULL_HANDLE;
};

}  // namespace Orvex::ODBC::Testing
