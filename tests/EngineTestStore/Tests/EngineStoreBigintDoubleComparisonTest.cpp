// A BIGINT compared with a DOUBLE through the unixODBC Driver Manager, under every setting that changes
// the plan (a scan, an index seek, a cached table, a join), against SQLite, which compares the two by
// their exact values: 9223372036854775807 lies below 2^63, which no BIGINT reaches. And a parameter
// under a negation keeps the precision of its kind in a comparison, as a bare one does.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <cstdint>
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
using BigintRows = std::vector<std::vector<std::string>>;

SQLCHAR* BigintSql(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

constexpr double kTwoTo63 = 9223372036854775808.0;

// The statement's one parameter, if any: a double or a 32-bit integer.
struct BigintBinding {
    SQLSMALLINT cType;
    double number;
    SQLINTEGER integer;
};

constexpr BigintBinding kNoParameter{0, 0, 0};

BigintBinding Double(double number) {
    return {SQL_C_DOUBLE, number, 0};
}

BigintBinding Integer(SQLINTEGER integer) {
    return {SQL_C_SLONG, 0, integer};
}

// Row 5 holds NULLs; f holds the doubles nearest row 1's to 3's bi.
const char* const kBigintTables[] = {
    "CREATE TABLE t (id INTEGER, bi BIGINT, f DOUBLE, d52 DECIMAL(5,2))",
    "INSERT INTO t VALUES (1, 9223372036854775807, 9223372036854775808E0, 1.5), (2, -9223372036854775808, "
    "-9223372036854775808E0, 999.99), (3, 9007199254740993, 9007199254740992E0, -999.99), (4, 0, 0.5, 0), "
    "(5, NULL, NULL, NULL)",
    "CREATE INDEX tbi ON t (bi)",
    "CREATE INDEX tf ON t (f)",
    "CREATE INDEX td ON t (d52)",
};

class BigintSqlite {
public:
    BigintSqlite() {
        EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        for (const char* sql : kBigintTables) {
            EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
    }
    ~BigintSqlite() { sqlite3_close(m_db); }
    BigintSqlite(const BigintSqlite&) = delete;
    BigintSqlite& operator=(const BigintSqlite&) = delete;

    BigintRows Run(const std::string& sql, const BigintBinding& binding) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
            if (binding.cType == SQL_C_DOUBLE) {
                sqlite3_bind_double(statement, i, binding.number);
            } else {
                sqlite3_bind_int(statement, i, binding.integer);
            }
        }
        BigintRows rows;
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

class EngineStoreBigintDoubleComparison : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql : kBigintTables) {
            DriverManagerStatement statement(*m_connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), BigintSql(sql), SQL_NTS)))
                << sql << ": " << statement.Error();
        }
    }

    // Prepared and executed with the parameter bound as given (every marker the same value); its rows,
    // or its first diagnostic.
    BigintRows Query(const std::string& sql, BigintBinding binding) {
        DriverManagerStatement statement(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), BigintSql(sql), SQL_NTS)))
            << statement.Error();
        SQLSMALLINT markers = 0;
        SQLNumParams(statement.Handle(), &markers);
        SQLLEN length = 0;
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(markers); ++i) {
            const bool isDouble = binding.cType == SQL_C_DOUBLE;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(
                statement.Handle(), i, SQL_PARAM_INPUT, binding.cType, isDouble ? SQL_DOUBLE : SQL_INTEGER, 0,
                0, isDouble ? static_cast<void*>(&binding.number) : static_cast<void*>(&binding.integer), 0,
                &length)))
                << statement.Error();
        }
        if (!SQL_SUCCEEDED(SQLExecute(statement.Handle()))) {
            return {{statement.Error().substr(0, 5)}};
        }
        return statement.Rows();
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
    BigintSqlite m_sqlite;
};

TEST_P(EngineStoreBigintDoubleComparison, ComparesByExactValue) {
    const struct {
        const char* condition;
        BigintBinding binding;
    } cases[] = {
        {"bi = ?", Double(kTwoTo63)},
        {"bi >= ?", Double(kTwoTo63)},
        {"bi < ?", Double(kTwoTo63)},
        {"bi <> ?", Double(kTwoTo63)},
        {"? > bi", Double(kTwoTo63)},
        {"bi >= CAST(9223372036854775807.5 AS DOUBLE)", kNoParameter},
        {"bi > 9.223372036854775807E18", kNoParameter},
        {"bi = ?", Double(-kTwoTo63)},
        {"bi < ?", Double(-kTwoTo63)},
        {"bi <= ?", Double(-9.3e18)},
        {"bi > ?", Double(9007199254740992.0)},
        {"bi = ?", Double(9007199254740992.0)},
        {"bi <= ?", Double(-0.5)},
        {"bi IN (?, 0)", Double(kTwoTo63)},
        {"bi BETWEEN ? AND 9223372036854775807", Double(-kTwoTo63)},
        {"bi = f", kNoParameter},
        {"bi < f", kNoParameter},
        {"f > bi", kNoParameter},
        {"bi = f + 1", kNoParameter},
        {"d52 > -?", Integer(100000)},
        {"d52 BETWEEN -? AND ?", Integer(100000)},
        {"d52 < -(-?)", Integer(100000)},
        {"-? < d52", Integer(100000)},
        {"d52 >= -?", Integer(0)},
    };
    for (const auto& c : cases) {
        const std::string sql = std::string("SELECT id FROM t WHERE ") + c.condition + " ORDER BY id";
        SCOPED_TRACE(sql);
        EXPECT_EQ(Query(sql, c.binding), m_sqlite.Run(sql, c.binding));
    }
}

// A join whose condition compares a BIGINT with a DOUBLE, which no index over either side keeps in the
// other's form.
TEST_P(EngineStoreBigintDoubleComparison, JoinsByExactValue) {
    for (const char* condition : {"a.bi = b.f", "a.bi < b.f", "b.f <= a.bi", "a.bi = b.f AND a.id = b.id"}) {
        const std::string sql =
            std::string("SELECT a.id, b.id FROM t a JOIN t b ON ") + condition + " ORDER BY a.id, b.id";
        SCOPED_TRACE(sql);
        EXPECT_EQ(Query(sql, kNoParameter), m_sqlite.Run(sql, kNoParameter));
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreBigintDoubleComparison,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
