// Comparisons of numbers of different kinds as applications meet them through the unixODBC Driver
// Manager, under every setting that changes the plan: a REAL against an exact value compares as a
// DOUBLE (the REAL widens without loss, the exact value brought to REAL would round), and an integer
// parameter against a DECIMAL compares as two exact numbers, however narrow the DECIMAL.
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using NumericRows = std::vector<std::vector<std::string>>;

SQLCHAR* NumericSql(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

class EngineStoreNumericComparison : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql : {
                 "CREATE TABLE t (id INTEGER, r REAL, d52 DECIMAL(5,2), d180 DECIMAL(18,0), i INTEGER, "
                 "d123 DECIMAL(12,3))",
                 // r of row 2 is the REAL nearest 0.1, which is not 0.1.
                 "INSERT INTO t VALUES (1, 16777216, 1.5, 999999999999999999, 7, 1.5), "
                 "(2, 0.1, 999.99, -5, 8, 999999999.999), (3, -2.5, -999.99, 0, 9, NULL)",
                 "CREATE INDEX tr ON t (r)",
                 "CREATE INDEX td ON t (d52)",
                 "CREATE INDEX te ON t (d180)",
             }) {
            DriverManagerStatement statement(*m_connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), NumericSql(sql), SQL_NTS)))
                << sql << ": " << statement.Error();
        }
    }

    // The rows of a statement, or its first diagnostic.
    NumericRows Query(DriverManagerStatement& statement, const std::string& sql) {
        // A searched UPDATE or DELETE that meets no row answers SQL_NO_DATA.
        const SQLRETURN executed = SQLExecDirect(statement.Handle(), NumericSql(sql), SQL_NTS);
        if (!SQL_SUCCEEDED(executed) && executed != SQL_NO_DATA) {
            return {{statement.Error().substr(0, 5)}};
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        if (columns == 0) {
            SQLLEN count = -1;
            SQLRowCount(statement.Handle(), &count);
            return {{"rows " + std::to_string(count)}};
        }
        NumericRows rows;
        for (SQLRETURN rc = SQLFetch(statement.Handle()); rc != SQL_NO_DATA;
             rc = SQLFetch(statement.Handle())) {
            if (!SQL_SUCCEEDED(rc)) {
                return {{statement.Error().substr(0, 5)}};
            }
            std::vector<std::string>& row = rows.emplace_back();
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                char cell[64] = {};
                SQLLEN indicator = 0;
                if (!SQL_SUCCEEDED(
                        SQLGetData(statement.Handle(), column, SQL_C_CHAR, cell, sizeof cell, &indicator))) {
                    return {{statement.Error().substr(0, 5)}};
                }
                row.emplace_back(indicator == SQL_NULL_DATA ? "<NULL>" : cell);
            }
        }
        SQLCloseCursor(statement.Handle());
        return rows;
    }
    NumericRows Query(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        return Query(statement, sql);
    }
    // The rows of a statement whose one parameter is bound as given.
    NumericRows QueryBound(const std::string& sql, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size,
                           SQLSMALLINT digits, void* value, SQLLEN* length) {
        DriverManagerStatement statement(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, cType, sqlType,
                                                   size, digits, value, 0, length)))
            << statement.Error();
        return Query(statement, sql);
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

TEST_P(EngineStoreNumericComparison, RealAgainstAnExactValueComparesAsDouble) {
    const struct {
        const char* condition;
        NumericRows rows;
    } cases[] = {
        {"r = 16777217", {}},
        {"r = 16777216", {{"1"}}},
        {"r < 16777217", {{"1"}, {"2"}, {"3"}}},
        {"r > 16777215", {{"1"}}},
        {"r >= 16777217", {}},
        {"r = 0.1", {}},
        // The REAL nearest 0.1 lies above it.
        {"r > 0.1", {{"1"}, {"2"}}},
        {"r IN (16777217, 0.1)", {}},
        {"r BETWEEN 16777217 AND 16777218", {}},
        {"r = -2.5", {{"3"}}},
        {"r = i + 16777210", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Query(std::string("SELECT id FROM t WHERE ") + c.condition + " ORDER BY id"), c.rows);
    }
}

// Each integer C type bound as the application declares it, with a value near the top of the C type:
// the parameter is compared as the number it is, not first brought to the DECIMAL it meets.
TEST_P(EngineStoreNumericComparison, IntegerParameterAgainstADecimalComparesExactly) {
    const struct {
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        int64_t value;
    } bindings[] = {
        {SQL_C_STINYINT, SQL_TINYINT, 100},  {SQL_C_UTINYINT, SQL_TINYINT, 200},
        {SQL_C_SSHORT, SQL_SMALLINT, 30000}, {SQL_C_USHORT, SQL_SMALLINT, 60000},
        {SQL_C_SLONG, SQL_INTEGER, 100000},  {SQL_C_ULONG, SQL_INTEGER, 4000000000},
        {SQL_C_SBIGINT, SQL_BIGINT, 100000}, {SQL_C_UBIGINT, SQL_BIGINT, 1000000000000000000},
    };
    for (const auto& binding : bindings) {
        const int64_t n = binding.value;
        const std::string text = std::to_string(n);
        // d52 holds 1.5, 999.99 and -999.99 in rows 1 to 3.
        const NumericRows below = n > 999 ? NumericRows{{"1"}, {"2"}, {"3"}} : NumericRows{{"1"}, {"3"}};
        const struct {
            std::string sql;
            NumericRows rows;
        } cases[] = {
            {"SELECT id FROM t WHERE d52 < ? ORDER BY id", below},
            {"SELECT id FROM t WHERE ? > d52 ORDER BY id", below},
            {"SELECT id FROM t WHERE d52 = ? ORDER BY id", {}},
            {"SELECT id FROM t WHERE d52 IN (?, 1.5) ORDER BY id", {{"1"}}},
            {"SELECT id FROM t WHERE d52 BETWEEN -1 AND ? ORDER BY id",
             n > 999 ? NumericRows{{"1"}, {"2"}} : NumericRows{{"1"}}},
            {"SELECT id, CASE d52 WHEN ? THEN 'y' ELSE 'n' END FROM t ORDER BY id",
             {{"1", "n"}, {"2", "n"}, {"3", "n"}}},
            // The value whole; how many places it is shown with is the CASE's typing.
            {"SELECT id FROM t WHERE CASE WHEN id = 1 THEN ? ELSE d52 END = " + text + " ORDER BY id",
             {{"1"}}},
            {"UPDATE t SET i = i WHERE d52 < ?", {{"rows " + std::to_string(below.size())}}},
            {"DELETE FROM t WHERE d52 = ?", {{"rows 0"}}},
            {"SELECT id FROM t WHERE d180 < ? ORDER BY id",
             n > 999999999999999999 ? NumericRows{{"1"}, {"2"}, {"3"}} : NumericRows{{"2"}, {"3"}}},
        };
        char value[8] = {};
        std::memcpy(value, &n, sizeof n);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql + " with " + text + " bound as C type " + std::to_string(binding.cType));
            SQLLEN length = 0;
            EXPECT_EQ(QueryBound(c.sql, binding.cType, binding.sqlType, 0, 0, value, &length), c.rows);
        }
    }
}

// An integer parameter as a CASE result or a COALESCE argument is one of the branches the result's type
// is derived from, as a column of its type would be: 100000 is no value of DECIMAL(5,2), nor
// 123456789012 of DECIMAL(12,3), and the result holds them whole beside the other branch's values.
TEST_P(EngineStoreNumericComparison, IntegerParameterAsACaseOrCoalesceResultKeepsItsDigits) {
    const struct {
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        int64_t value;
        const char* column;
        // The column's values of rows 2 and 3 at the result's scale.
        const char* second;
        const char* third;
        const char* scale;
    } bindings[] = {
        {SQL_C_SLONG, SQL_INTEGER, 100000, "d52", "999.99", "-999.99", ".00"},
        {SQL_C_SBIGINT, SQL_BIGINT, 100000, "d52", "999.99", "-999.99", ".00"},
        // pyodbc binds a Python int as SQL_BIGINT.
        {SQL_C_SBIGINT, SQL_BIGINT, 123456789012, "d123", "999999999.999", "<NULL>", ".000"},
        {SQL_C_SLONG, SQL_INTEGER, -2147483647, "d52", "999.99", "-999.99", ".00"},
    };
    for (const auto& binding : bindings) {
        const std::string column = binding.column;
        const std::string whole = std::to_string(binding.value) + binding.scale;
        const std::string third = binding.third;
        const struct {
            std::string sql;
            NumericRows rows;
        } cases[] = {
            {"SELECT id, CASE WHEN id = 1 THEN ? ELSE " + column + " END FROM t ORDER BY id",
             {{"1", whole}, {"2", binding.second}, {"3", third}}},
            {"SELECT id, CASE WHEN id <> 1 THEN " + column + " ELSE ? END FROM t ORDER BY id",
             {{"1", whole}, {"2", binding.second}, {"3", third}}},
            {"SELECT id, CASE id WHEN 1 THEN ? ELSE " + column + " END FROM t ORDER BY id",
             {{"1", whole}, {"2", binding.second}, {"3", third}}},
            {"SELECT id, COALESCE(?, " + column + ") FROM t ORDER BY id",
             {{"1", whole}, {"2", whole}, {"3", whole}}},
            {"SELECT id, COALESCE(" + column + ", ?) FROM t ORDER BY id",
             {{"1", column == "d52" ? "1.50" : "1.500"},
              {"2", binding.second},
              {"3", third == "<NULL>" ? whole : third}}},
            {"SELECT MAX(CASE WHEN id = 1 THEN ? ELSE " + column + " END) FROM t",
             {{binding.value > 0 ? whole : binding.second}}},
        };
        char value[8] = {};
        std::memcpy(value, &binding.value, sizeof binding.value);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql + " with " + std::to_string(binding.value) + " bound as C type " +
                         std::to_string(binding.cType));
            SQLLEN length = 0;
            EXPECT_EQ(QueryBound(c.sql, binding.cType, binding.sqlType, 0, 0, value, &length), c.rows);
        }
    }
}

// Parameters of other kinds in the same places. A DOUBLE or DECIMAL binding is a branch of its own
// type (a DOUBLE beside a DECIMAL makes the CASE a DOUBLE, a DECIMAL(5,3) beside a DECIMAL(5,2) a
// DECIMAL(6,3)); text where a number is needed is read as the DOUBLE it spells, as the servers read it,
// so that no digit of it is lost to the DECIMAL beside it.
TEST_P(EngineStoreNumericComparison, OtherParametersAsACaseOrCoalesceResult) {
    double number = 2.5;
    char text[] = "5.125";
    char16_t wide[] = u"5.125";
    char decimal[] = "12.345";
    SQLLEN numberLength = sizeof number;
    SQLLEN textLength = SQL_NTS;
    const NumericRows textRows = {{"1", "5.125"}, {"2", "999.99"}, {"3", "-999.99"}};
    const NumericRows textCoalesced = {{"1", "1.5"}, {"2", "999999999.999"}, {"3", "5.125"}};
    const struct {
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        SQLULEN size;
        SQLSMALLINT digits;
        void* value;
        SQLLEN* length;
        NumericRows chosen;
        NumericRows coalesced;
    } bindings[] = {
        {SQL_C_DOUBLE,
         SQL_DOUBLE,
         0,
         0,
         &number,
         &numberLength,
         {{"1", "2.5"}, {"2", "999.99"}, {"3", "-999.99"}},
         {{"1", "1.5"}, {"2", "999999999.999"}, {"3", "2.5"}}},
        {SQL_C_CHAR, SQL_VARCHAR, 10, 0, text, &textLength, textRows, textCoalesced},
        {SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, wide, &textLength, textRows, textCoalesced},
        {SQL_C_CHAR,
         SQL_DECIMAL,
         5,
         3,
         decimal,
         &textLength,
         {{"1", "12.345"}, {"2", "999.990"}, {"3", "-999.990"}},
         {{"1", "1.500"}, {"2", "999999999.999"}, {"3", "12.345"}}},
    };
    for (const auto& binding : bindings) {
        for (const bool coalesce : {false, true}) {
            const std::string sql =
                coalesce ? "SELECT id, COALESCE(d123, ?) FROM t ORDER BY id"
                         : "SELECT id, CASE WHEN id = 1 THEN ? ELSE d52 END FROM t ORDER BY id";
            SCOPED_TRACE(sql + " bound as SQL type " + std::to_string(binding.sqlType));
            EXPECT_EQ(QueryBound(sql, binding.cType, binding.sqlType, binding.size, binding.digits,
                                 binding.value, binding.length),
                      coalesce ? binding.coalesced : binding.chosen);
        }
    }
}

// Every setting that changes the plan of a comparison.
INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreNumericComparison,
                         ::testing::Values("IndexedJoins=N;CacheBaseTables=N;IndexSeeks=N;",
                                           "IndexedJoins=N;CacheBaseTables=N;IndexSeeks=Y;",
                                           "IndexedJoins=Y;CacheBaseTables=Y;IndexSeeks=Y;",
                                           "IndexedJoins=N;CacheBaseTables=Y;IndexSeeks=N;",
                                           "IndexedJoins=Y;CacheBaseTables=N;IndexSeeks=Y;Optimizer=N;"));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
