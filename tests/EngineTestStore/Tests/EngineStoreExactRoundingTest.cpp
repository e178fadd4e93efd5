// Every road a value takes into an exact or integer type through the unixODBC Driver Manager rounds it
// by one rule: half away from zero to the target's scale (an integer's is 0), then 22003 where its
// whole digits do not fit. The road (INSERT VALUES, INSERT ... SELECT, UPDATE SET, CAST, CONVERT, a
// grouping key) and the source's kind (exact, text narrow or wide, DOUBLE) change nothing. The expected
// figures are Python's decimal: Decimal(v).quantize(10 ** -scale, ROUND_HALF_UP), held against the
// target's range; for these values a DOUBLE's shortest text is the value itself, so it gives the same.
#include <sql.h>
#include <sqlext.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

// The targets in the order of each case's figures; TINYINT is reached by CONVERT alone, as no column
// is declared with it.
enum Target { kToTinyint, kToSmallint, kToInteger, kToBigint, kToDecimal30, kToDecimal52, kRoundingTargets };

struct RoundingCase {
    const char* value;
    std::array<const char*, kRoundingTargets> expected;
};

const RoundingCase kRoundingCases[] = {
    {"0.5", {"1", "1", "1", "1", "1", "0.50"}},
    {"-0.5", {"-1", "-1", "-1", "-1", "-1", "-0.50"}},
    {"1.5", {"2", "2", "2", "2", "2", "1.50"}},
    {"2.5", {"3", "3", "3", "3", "3", "2.50"}},
    {"-2.5", {"-3", "-3", "-3", "-3", "-3", "-2.50"}},
    {"2.4999", {"2", "2", "2", "2", "2", "2.50"}},
    {"1.555", {"2", "2", "2", "2", "2", "1.56"}},
    {"-1.555", {"-2", "-2", "-2", "-2", "-2", "-1.56"}},
    {"999.995", {"22003", "1000", "1000", "1000", "22003", "22003"}},
    {"127.5", {"22003", "128", "128", "128", "128", "127.50"}},
    {"-128.5", {"22003", "-129", "-129", "-129", "-129", "-128.50"}},
    {"32767.5", {"22003", "22003", "32768", "32768", "22003", "22003"}},
    {"-32768.4", {"22003", "-32768", "-32768", "-32768", "22003", "22003"}},
    {"2147483647.5", {"22003", "22003", "22003", "2147483648", "22003", "22003"}},
    {"2147483646.5", {"22003", "22003", "2147483647", "2147483647", "22003", "22003"}},
    {"9223372036854775807.5", {"22003", "22003", "22003", "22003", "22003", "22003"}},
};

// The stored column of each target but TINYINT, and the names CAST and CONVERT take.
const char* const kRoundingColumns[kRoundingTargets] = {nullptr, "s", "i", "b", "d30", "d52"};
const char* const kCastNames[kRoundingTargets] = {nullptr, "SMALLINT", "INTEGER", "BIGINT", nullptr, nullptr};
const char* const kConvertNames[kRoundingTargets] = {"SQL_TINYINT", "SQL_SMALLINT", "SQL_INTEGER",
                                                     "SQL_BIGINT",  nullptr,        nullptr};

// The value in each kind of source column: exact, narrow text, wide text, DOUBLE.
const char* const kRoundingSources[] = {"e", "c", "CONVERT(c, SQL_WVARCHAR)", "x"};

class EngineStoreExactRounding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_connection.Connected()) << m_connection.Error();
        ASSERT_EQ(Cell("CREATE TABLE src (id INTEGER, e DECIMAL(24,4), c VARCHAR(30), x DOUBLE)"), "");
        ASSERT_EQ(Cell("CREATE TABLE dst (k INTEGER, s SMALLINT, i INTEGER, b BIGINT, d30 DECIMAL(3,0), "
                       "d52 DECIMAL(5,2))"),
                  "");
        for (size_t n = 0; n < std::size(kRoundingCases); ++n) {
            const std::string v = kRoundingCases[n].value;
            ASSERT_EQ(
                Cell("INSERT INTO src VALUES (" + std::to_string(n) + ", " + v + ", '" + v + "', " + v + ")"),
                "");
        }
    }

    // The first cell of a statement's first row ("" for a statement without rows), or the SQLSTATE it
    // failed with, at execution or fetch.
    std::string Cell(const std::string& sql) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        if (!SQL_SUCCEEDED(
                SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
            return statement.Error().substr(0, 5);
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        if (columns == 0) {
            return "";
        }
        if (!SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
            return statement.Error().substr(0, 5);
        }
        char cell[64] = {};
        SQLLEN indicator = 0;
        if (!SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_CHAR, cell, sizeof cell, &indicator))) {
            return statement.Error().substr(0, 5);
        }
        return indicator == SQL_NULL_DATA ? "NULL" : cell;
    }

    // What row n of dst holds in the column, emptying dst for the next statement.
    std::string TakeStored(const char* column, size_t n) {
        const std::string stored =
            Cell(std::string("SELECT ") + column + " FROM dst WHERE k = " + std::to_string(n));
        Cell("DELETE FROM dst");
        return stored;
    }

    // What a statement that writes row n of dst leaves in the column, or the SQLSTATE it failed with.
    std::string Stored(const std::string& sql, const char* column, size_t n) {
        const std::string failure = Cell(sql);
        const std::string stored = TakeStored(column, n);
        return failure.empty() ? stored : failure;
    }

    static constexpr int kNoPort = 0;
    DriverManagerConnection m_connection{kNoPort, ""};
};

TEST_F(EngineStoreExactRounding, StoredValuesRoundOnEveryRoad) {
    for (size_t n = 0; n < std::size(kRoundingCases); ++n) {
        const RoundingCase& c = kRoundingCases[n];
        const std::string key = std::to_string(n);
        for (int target = kToSmallint; target < kRoundingTargets; ++target) {
            const char* column = kRoundingColumns[target];
            const std::string v = c.value;
            std::vector<std::string> roads = {
                "INSERT INTO dst (k, " + std::string(column) + ") VALUES (" + key + ", " + v + ")",
                "INSERT INTO dst (k, " + std::string(column) + ") VALUES (" + key + ", '" + v + "')",
            };
            for (const char* source : kRoundingSources) {
                roads.push_back("INSERT INTO dst (k, " + std::string(column) + ") SELECT id, " + source +
                                " FROM src WHERE id = " + key);
            }
            for (const std::string& sql : roads) {
                SCOPED_TRACE(sql);
                EXPECT_EQ(Stored(sql, column, n), c.expected[target]);
            }
            for (const std::string& value : {v, "'" + v + "'"}) {
                const std::string sql = "UPDATE dst SET " + std::string(column) + " = " + value;
                SCOPED_TRACE(sql);
                ASSERT_EQ(Cell("INSERT INTO dst (k) VALUES (" + key + ")"), "");
                EXPECT_EQ(Stored(sql, column, n), c.expected[target]);
            }
        }
    }
}

TEST_F(EngineStoreExactRounding, CastConvertAndGroupingKeysRound) {
    for (size_t n = 0; n < std::size(kRoundingCases); ++n) {
        const RoundingCase& c = kRoundingCases[n];
        const std::string where = " FROM src WHERE id = " + std::to_string(n);
        for (const char* source : kRoundingSources) {
            for (int target = kToTinyint; target <= kToBigint; ++target) {
                std::vector<std::string> roads = {"SELECT CONVERT(" + std::string(source) + ", " +
                                                  kConvertNames[target] + ")" + where};
                if (kCastNames[target] != nullptr) {
                    const std::string cast =
                        "CAST(" + std::string(source) + " AS " + kCastNames[target] + ")";
                    roads.push_back("SELECT " + cast + where);
                    roads.push_back("SELECT " + cast + where + " GROUP BY " + cast);
                }
                for (const std::string& sql : roads) {
                    SCOPED_TRACE(sql);
                    EXPECT_EQ(Cell(sql), c.expected[target]);
                }
            }
        }
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Cell("SELECT CAST(" + std::string(c.value) + " AS INTEGER)" + where),
                  c.expected[kToInteger]);
    }
}

// A parameter the application binds as a DOUBLE (pyodbc's float) or as text is converted by the
// engine into the column's type, by the same rule; what the application's C type is turned into on the
// way in is ODBC's own conversion and is not tried here.
TEST_F(EngineStoreExactRounding, ParametersRoundIntoTheirColumns) {
    for (size_t n = 0; n < std::size(kRoundingCases); ++n) {
        const RoundingCase& c = kRoundingCases[n];
        for (int target = kToSmallint; target < kRoundingTargets; ++target) {
            const std::string column = kRoundingColumns[target];
            const std::string sql =
                "INSERT INTO dst (k, " + column + ") VALUES (" + std::to_string(n) + ", ?)";
            double number = std::strtod(c.value, nullptr);
            std::string text = c.value;
            SQLLEN numberLength = sizeof number;
            SQLLEN textLength = static_cast<SQLLEN>(text.size());
            for (const bool asText : {false, true}) {
                SCOPED_TRACE(sql + (asText ? " with text " : " with a DOUBLE ") + c.value);
                {
                    DriverManagerStatement statement(m_connection);
                    ASSERT_TRUE(SQL_SUCCEEDED(
                        asText ? SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                                                  SQL_VARCHAR, 30, 0, text.data(), 0, &textLength)
                               : SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                                  SQL_DOUBLE, 0, 0, &number, 0, &numberLength)));
                    std::string statementText = sql;
                    const SQLRETURN rc = SQLExecDirect(
                        statement.Handle(), reinterpret_cast<SQLCHAR*>(statementText.data()), SQL_NTS);
                    if (!SQL_SUCCEEDED(rc)) {
                        EXPECT_EQ(statement.Error().substr(0, 5), c.expected[target]);
                        continue;
                    }
                }
                EXPECT_EQ(TakeStored(column.c_str(), n), c.expected[target]);
            }
        }
    }
}

// A REAL is the number of its shortest text, as a DOUBLE is: the REAL nearest 1.555 is 1.56 in
// DECIMAL(5,2), and the REAL 2.5 is 3 in INTEGER.
TEST_F(EngineStoreExactRounding, RealValuesRoundAsTheirShortestText) {
    ASSERT_EQ(Cell("CREATE TABLE rv (id INTEGER, r REAL)"), "");
    ASSERT_EQ(Cell("INSERT INTO rv VALUES (1, 2.5), (2, -0.5), (3, 1.555), (4, 32767.5), (5, 16777216)"), "");
    const struct {
        int id;
        const char* column;
        const char* expected;
    } cases[] = {{1, "i", "3"},     {2, "i", "-1"},    {3, "d52", "1.56"},   {3, "s", "2"},
                 {4, "s", "22003"}, {4, "b", "32768"}, {5, "i", "16777216"}, {5, "d30", "22003"}};
    for (const auto& c : cases) {
        const std::string sql = "INSERT INTO dst (k, " + std::string(c.column) +
                                ") SELECT id, r FROM rv WHERE id = " + std::to_string(c.id);
        SCOPED_TRACE(sql);
        EXPECT_EQ(Stored(sql, c.column, static_cast<size_t>(c.id)), c.expected);
    }
}

// A cast to an integer type is a whole number, described without places whatever the operand had.
TEST_F(EngineStoreExactRounding, CastToAnIntegerTypeHasNoPlaces) {
    for (const char* sql :
         {"SELECT CAST(e AS INTEGER) FROM src", "SELECT CAST(2.5 AS BIGINT) FROM src",
          "SELECT CONVERT(e, SQL_SMALLINT) FROM src", "SELECT CAST(c AS INTEGER) FROM src"}) {
        SCOPED_TRACE(sql);
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLPrepare(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)));
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = -1;
        SQLSMALLINT nullable = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLDescribeCol(statement.Handle(), 1, nullptr, 0, nullptr, &type, &size, &digits, &nullable)));
        EXPECT_EQ(digits, 0);
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
