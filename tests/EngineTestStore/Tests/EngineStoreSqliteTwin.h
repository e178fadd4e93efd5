// EngineStoreSqliteTwin: the same tables in the engine-backed store, through the unixODBC Driver Manager,
// and in SQLite in process, and one statement's rows from each with every marker bound to one DOUBLE or
// NULL.
#pragma once

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {

using TwinRows = std::vector<std::vector<std::string>>;

struct TwinAnswers {
    TwinRows store;
    TwinRows sqlite;
};

// Cells are numbers, compared at the precision of the store's column: a REAL's 7 digits, otherwise
// 17, the sign of a zero ignored. A statement the store refuses answers its first SQLSTATE.
class EngineStoreSqliteTwin {
public:
    EngineStoreSqliteTwin(const std::string& settings, const std::vector<std::string>& tables)
        : m_connection(new EndToEnd::DriverManagerConnection(0, settings)) {
        EXPECT_TRUE(m_connection->Connected()) << m_connection->Error();
        EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        for (const std::string& sql : tables) {
            EndToEnd::DriverManagerStatement statement(*m_connection);
            EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS)))
                << sql << ": " << statement.Error();
            EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
    }
    ~EngineStoreSqliteTwin() { sqlite3_close(m_db); }
    EngineStoreSqliteTwin(const EngineStoreSqliteTwin&) = delete;
    EngineStoreSqliteTwin& operator=(const EngineStoreSqliteTwin&) = delete;

    // Runs a statement in the store and in SQLite, where it may be spelt and bound otherwise.
    TwinAnswers Run(const std::string& storeSql, std::optional<double> storeValue,
                    const std::string& sqliteSql, std::optional<double> sqliteValue) {
        TwinAnswers answers;
        std::vector<bool> real;
        answers.store = Store(storeSql, storeValue, real);
        answers.sqlite = Sqlite(sqliteSql, sqliteValue, real);
        return answers;
    }
    TwinAnswers Run(const std::string& sql, std::optional<double> value = std::nullopt) {
        return Run(sql, value, sql, value);
    }

    const EndToEnd::DriverManagerConnection& Connection() const { return *m_connection; }

    static SQLCHAR* Text(const std::string& sql) {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
    }

private:
    static std::string Cell(double value, bool real) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*g", real ? 7 : 17, value + 0.0);
        return text;
    }

    TwinRows Store(const std::string& sql, std::optional<double> value, std::vector<bool>& out_real) {
        EndToEnd::DriverManagerStatement statement(*m_connection);
        if (!SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(sql), SQL_NTS))) {
            return {{statement.Error().substr(0, 5)}};
        }
        SQLSMALLINT markers = 0;
        SQLNumParams(statement.Handle(), &markers);
        double bound = value.value_or(0);
        SQLLEN length = value ? 0 : SQL_NULL_DATA;
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(markers); ++i) {
            SQLBindParameter(statement.Handle(), i, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &bound,
                             0, &length);
        }
        if (!SQL_SUCCEEDED(SQLExecute(statement.Handle()))) {
            return {{statement.Error().substr(0, 5)}};
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        if (columns == 0) {
            return {};
        }
        for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column) {
            SQLSMALLINT type = 0;
            SQLDescribeCol(statement.Handle(), column, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr);
            out_real.push_back(type == SQL_REAL);
        }
        TwinRows rows;
        SQLRETURN rc = SQL_SUCCESS;
        while (SQL_SUCCEEDED(rc = SQLFetch(statement.Handle()))) {
            std::vector<std::string>& row = rows.emplace_back();
            for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column) {
                double cell = 0;
                SQLLEN indicator = 0;
                SQLGetData(statement.Handle(), column, SQL_C_DOUBLE, &cell, 0, &indicator);
                row.push_back(indicator == SQL_NULL_DATA ? "<NULL>" : Cell(cell, out_real[column - 1]));
            }
        }
        if (rc != SQL_NO_DATA) {
            rows.push_back({statement.Error().substr(0, 5)});
        }
        return rows;
    }

    TwinRows Sqlite(const std::string& sql, std::optional<double> value, const std::vector<bool>& real) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
            value ? sqlite3_bind_double(statement, i, *value) : sqlite3_bind_null(statement, i);
        }
        TwinRows rows;
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const bool isReal = static_cast<size_t>(i) < real.size() && real[static_cast<size_t>(i)];
                row.push_back(sqlite3_column_type(statement, i) == SQLITE_NULL
                                  ? "<NULL>"
                                  : Cell(sqlite3_column_double(statement, i), isReal));
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

    std::unique_ptr<EndToEnd::DriverManagerConnection> m_connection;
    sqlite3* m_db = nullptr;
};

}  // namespace Orvex::EngineTestStore::Testing
