// StoreBenchSession: one connection through the unixODBC Driver Manager to the engine-backed test
// store's library and one statement on it, for the benchmarks that measure statements there: connecting
// is not what they measure. A failed call throws std::runtime_error with its first diagnostic.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>
#include <string>

namespace OrvexBench {

class StoreBenchSession {
public:
    // Through the library (by default the store built beside the benchmark), with further connection
    // keys ("IndexedJoins=N;").
    explicit StoreBenchSession(const std::string& library = ORVEX_ENGINE_STORE_LIBRARY,
                               const std::string& keys = "") {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        std::string text = "DRIVER=" + library + ";" + keys;
        Check(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                               nullptr, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, m_dbc, "SQLDriverConnect");
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_statement);
    }
    ~StoreBenchSession() {
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    StoreBenchSession(const StoreBenchSession&) = delete;
    StoreBenchSession& operator=(const StoreBenchSession&) = delete;

    SQLHSTMT Statement() const { return m_statement; }

    // Runs the statement; its cursor stays open.
    void Direct(const std::string& sql) const {
        Check(SQLExecDirect(m_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
              sql.substr(0, 80));
    }
    void Check(SQLRETURN rc, const std::string& what) const { Check(rc, SQL_HANDLE_STMT, m_statement, what); }

private:
    static void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
        if (SQL_SUCCEEDED(rc)) {
            return;
        }
        SQLCHAR state[6] = {};
        SQLCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
        throw std::runtime_error(what + ": " + reinterpret_cast<char*>(state) + " " +
                                 reinterpret_cast<char*>(text));
    }

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
};

}  // namespace OrvexBench
