// A prepared statement executed again after an execution that failed, through the unixODBC Driver
// Manager into the engine-backed store, under every setting that changes the plan: each execution
// reads every table from its first row, whatever the failed one left, and its rows are SQLite's for
// the same statement and value.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using ReexecutionRows = std::vector<std::vector<std::string>>;

SQLCHAR* ReexecutionSql(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

// The first columns of each row are compared: a division's value is typed otherwise in SQLite (whole
// numbers), so the statements put it after the columns that count.
constexpr int kComparedColumns = 2;

void SortRows(ReexecutionRows& rows) {
    std::sort(rows.begin(), rows.end(), [](const auto& left, const auto& right) {
        return std::stoll(left[0]) != std::stoll(right[0]) ? std::stoll(left[0]) < std::stoll(right[0])
                                                           : left < right;
    });
}

class ReexecutionSqlite {
public:
    ReexecutionSqlite() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~ReexecutionSqlite() { sqlite3_close(m_db); }
    ReexecutionSqlite(const ReexecutionSqlite&) = delete;
    ReexecutionSqlite& operator=(const ReexecutionSqlite&) = delete;

    // The statement with its one parameter bound (none when it has none); its rows sorted.
    ReexecutionRows Run(const std::string& sql, int value = 0) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        if (sqlite3_bind_parameter_count(statement) == 1) {
            sqlite3_bind_int(statement, 1, value);
        }
        ReexecutionRows rows;
        int stepped = SQLITE_ROW;
        while (statement != nullptr && (stepped = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < std::min(sqlite3_column_count(statement), kComparedColumns); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.emplace_back(text == nullptr ? "<NULL>" : reinterpret_cast<const char*>(text));
            }
        }
        EXPECT_EQ(stepped, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        SortRows(rows);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

class EngineStoreReexecution : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql :
             {"CREATE TABLE t (id INTEGER, m INTEGER)",
              "INSERT INTO t VALUES (1, 10), (2, 20), (3, 30), (4, 40)",
              "CREATE TABLE u (id INTEGER, m INTEGER)", "CREATE INDEX tid ON t (id)",
              "CREATE TABLE b (id INTEGER, x INTEGER)", "INSERT INTO b VALUES (1, 1), (2, 2), (3, 3)",
              "CREATE TABLE c (id INTEGER, x INTEGER)",
              "INSERT INTO c VALUES (1, 1), (2, 2), (3, 3), (4, 2), (5, NULL)"}) {
            RunBoth(sql);
        }
    }

    void RunBoth(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), ReexecutionSql(sql), SQL_NTS)))
            << sql << ": " << statement.Error();
        m_sqlite.Run(sql);
    }

    // Executes the prepared statement with the value bound to its parameter: its rows sorted (a
    // statement without a result gives none), or the SQLSTATE of the call that failed, SQLExecute's,
    // a fetch's or SQLGetData's. The cursor is closed as an application closes it.
    ReexecutionRows Execute(DriverManagerStatement& statement, SQLINTEGER value) {
        m_value = value;
        const SQLRETURN executed = SQLExecute(statement.Handle());
        if (!SQL_SUCCEEDED(executed) && executed != SQL_NO_DATA) {
            return {{statement.Error().substr(0, 5)}};
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        ReexecutionRows rows;
        SQLRETURN fetched = columns > 0 ? SQLFetch(statement.Handle()) : SQL_NO_DATA;
        for (; SQL_SUCCEEDED(fetched); fetched = SQLFetch(statement.Handle())) {
            std::vector<std::string>& row = rows.emplace_back();
            for (SQLUSMALLINT column = 1; column <= kComparedColumns && SQL_SUCCEEDED(fetched); ++column) {
                char cell[64] = {};
                SQLLEN indicator = 0;
                fetched = SQLGetData(statement.Handle(), column, SQL_C_CHAR, cell, sizeof cell, &indicator);
                row.emplace_back(indicator == SQL_NULL_DATA ? "<NULL>" : cell);
            }
            if (!SQL_SUCCEEDED(fetched)) {
                break;
            }
        }
        if (fetched != SQL_NO_DATA) {
            rows = {{statement.Error().substr(0, 5)}};
        }
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        if (rows.size() != 1 || rows[0].size() != 1) {
            SortRows(rows);
        }
        return rows;
    }

    // Prepared, with its parameter bound to m_value.
    std::unique_ptr<DriverManagerStatement> Prepare(const std::string& sql) {
        auto statement = std::make_unique<DriverManagerStatement>(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement->Handle(), ReexecutionSql(sql), SQL_NTS)))
            << sql << ": " << statement->Error();
        EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement->Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                   SQL_INTEGER, 0, 0, &m_value, 0, &m_length)));
        return statement;
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
    ReexecutionSqlite m_sqlite;
    SQLINTEGER m_value = 0;
    SQLLEN m_length = 0;
};

struct ReexecutionCase {
    const char* sql;
    SQLINTEGER failing;
    const char* state;
    SQLINTEGER working;
    // The query that shows what a statement without rows did; empty for a query.
    const char* check;
};

// The value that fails meets row 3 (1 / (3 - 3), 30 * 1500 beyond SMALLINT), after rows 1 and 2 were
// read. A sort, DISTINCT, GROUP BY, UNION or IN body reads at SQLExecute, the rest as rows are fetched.
const ReexecutionCase kReexecutionCases[] = {
    {"SELECT id, m, 1 / (id - ?) FROM t ORDER BY id", 3, "22012", 9, ""},
    {"SELECT DISTINCT id, m, 1 / (id - ?) FROM t", 3, "22012", 9, ""},
    {"SELECT id, m, SUM(1 / (id - ?)) FROM t GROUP BY id, m", 3, "22012", 9, ""},
    {"SELECT id, m FROM t WHERE id IN (SELECT id FROM t WHERE 1 / (id - ?) > -9)", 3, "22012", 9, ""},
    {"SELECT id, m, CAST(m * ? AS SMALLINT) FROM t ORDER BY id", 1500, "22003", 2, ""},
    {"SELECT id, m FROM t WHERE 1 / (id - ?) > -9 UNION SELECT id, m FROM t WHERE id > 3", 3, "22012", 9, ""},
    {"SELECT a.id, b.m FROM t a JOIN t b ON a.id = b.id WHERE 1 / (b.id - ?) > -9 ORDER BY a.id", 3, "22012",
     9, ""},
    {"SELECT id, m FROM t WHERE 1 / (id - ?) > -9", 3, "22012", 9, ""},
    {"SELECT a.id, b.m FROM t a JOIN t b ON b.id = a.id + CAST(a.m * ? AS SMALLINT) * 0", 1500, "22003", 2,
     ""},
    {"SELECT a.id, (SELECT MAX(b.m) FROM t b WHERE b.id <= a.id AND 1 / (b.id - ?) > -9) FROM t a", 3,
     "22012", 9, ""},
    {"INSERT INTO u SELECT id, m FROM t WHERE 1 / (id - ?) > -9", 3, "22012", 9, "SELECT id, m FROM u"},
    {"UPDATE t SET m = m + 1 WHERE 1 / (id - ?) > -9", 3, "22012", 9, "SELECT id, m FROM t"},
    {"DELETE FROM t WHERE id < 3 AND 1 / (id - ?) > -9", 2, "22012", 9, "SELECT id, m FROM t"},
};

TEST_P(EngineStoreReexecution, AnExecutionAfterAFailedOneReadsEveryRow) {
    for (const ReexecutionCase& c : kReexecutionCases) {
        SCOPED_TRACE(c.sql);
        std::unique_ptr<DriverManagerStatement> statement = Prepare(c.sql);
        EXPECT_EQ(Execute(*statement, c.failing), (ReexecutionRows{{c.state}}));
        const ReexecutionRows rows = Execute(*statement, c.working);
        const ReexecutionRows expected = m_sqlite.Run(c.sql, c.working);
        if (c.check[0] == '\0') {
            EXPECT_EQ(rows, expected);
            EXPECT_EQ(Execute(*statement, c.working), expected);
            continue;
        }
        DriverManagerStatement check(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(check.Handle(), ReexecutionSql(c.check), SQL_NTS)));
        ReexecutionRows stored = check.Rows();
        SortRows(stored);
        EXPECT_EQ(stored, m_sqlite.Run(c.check));
    }
}

// A join that reads a derived table again for each of its rows, through an index over it or a copy,
// after the execution that failed while reading the derived table at row 3 of c. The store's text first,
// then SQLite's where it differs.
struct DerivedJoinCase {
    const char* sql;
    const char* sqlite;
};

const DerivedJoinCase kDerivedJoinCases[] = {
    {"SELECT b.id, e.x FROM b JOIN (SELECT c.x FROM c WHERE 1 / (c.id - ?) > -5) e ON b.x = e.x", nullptr},
    {"SELECT b.id, e.x FROM b JOIN (SELECT DISTINCT c.x FROM c WHERE 1 / (c.id - ?) > -5) e ON b.x = e.x",
     nullptr},
    {"SELECT b.id, e.x FROM b JOIN (SELECT c.x, COUNT(*) AS n FROM c WHERE 1 / (c.id - ?) > -5 GROUP BY c.x) "
     "e "
     "ON b.x = e.x",
     nullptr},
    {"SELECT b.id, e.x FROM b JOIN (SELECT c.x FROM c WHERE 1 / (c.id - ?) > -5 UNION SELECT c.x FROM c "
     "WHERE "
     "c.id > 4) e ON b.x = e.x",
     nullptr},
    {"SELECT b.id, e.x FROM b JOIN (SELECT TOP 4 c.x FROM c WHERE 1 / (c.id - ?) > -5 ORDER BY c.x) e ON b.x "
     "= "
     "e.x",
     "SELECT b.id, e.x FROM b JOIN (SELECT c.x FROM c WHERE 1 / (c.id - ?) > -5 ORDER BY c.x LIMIT 4) e ON "
     "b.x "
     "= e.x"},
    {"SELECT b.id, e.x FROM b LEFT JOIN (SELECT c.x FROM c WHERE 1 / (c.id - ?) > -5) e ON b.x = e.x",
     nullptr},
    {"SELECT b.id, e.x FROM b JOIN (b b2 JOIN (SELECT c.x FROM c WHERE 1 / (c.id - ?) > -5) e ON b2.x = e.x) "
     "ON b.id = b2.id",
     nullptr},
};

TEST_P(EngineStoreReexecution, AJoinOverADerivedTableAfterAFailedOneReadsEveryRow) {
    for (const DerivedJoinCase& c : kDerivedJoinCases) {
        SCOPED_TRACE(c.sql);
        std::unique_ptr<DriverManagerStatement> statement = Prepare(c.sql);
        const ReexecutionRows expected = m_sqlite.Run(c.sqlite != nullptr ? c.sqlite : c.sql, 99);
        EXPECT_EQ(Execute(*statement, 99), expected);
        EXPECT_EQ(Execute(*statement, 3), (ReexecutionRows{{"22012"}}));
        EXPECT_EQ(Execute(*statement, 99), expected);
    }
}

// Other statements change the table between the failed execution and the next: the next reads the
// table as it is then, from its first row.
TEST_P(EngineStoreReexecution, AnExecutionAfterAFailedOneReadsTheTableAsItIsNow) {
    const std::string sql = "SELECT id, m, 1 / (id - ?) FROM t ORDER BY id";
    std::unique_ptr<DriverManagerStatement> statement = Prepare(sql);
    EXPECT_EQ(Execute(*statement, 3), (ReexecutionRows{{"22012"}}));
    RunBoth("INSERT INTO t VALUES (5, 50)");
    RunBoth("DELETE FROM t WHERE id = 1");
    const ReexecutionRows expected = m_sqlite.Run(sql, 9);
    EXPECT_EQ(expected, (ReexecutionRows{{"2", "20"}, {"3", "30"}, {"4", "40"}, {"5", "50"}}));
    EXPECT_EQ(Execute(*statement, 9), expected);
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreReexecution,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
