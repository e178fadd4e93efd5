// Every road a value takes into an exact or integer type through the unixODBC Driver Manager takes one
// rule per kind of target, the servers': an integer type keeps the whole part (toward zero), a DECIMAL
// rounds half away from zero to its scale, then 22003 where the whole digits do not fit. The road
// (INSERT VALUES, INSERT ... SELECT, UPDATE SET, CAST, CONVERT, a grouping key) and the source's kind
// (exact, text narrow or wide, DOUBLE) change nothing. The expected figures are Python's decimal:
// Decimal(v).quantize(1, ROUND_DOWN) for an integer target, quantize(10 ** -scale, ROUND_HALF_UP) for a
// DECIMAL, held against the target's range; for these values a DOUBLE's shortest text is the value
// itself, so it gives the same.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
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
    {"0.5", {"0", "0", "0", "0", "1", "0.50"}},
    {"-0.5", {"0", "0", "0", "0", "-1", "-0.50"}},
    {"1.5", {"1", "1", "1", "1", "2", "1.50"}},
    {"2.5", {"2", "2", "2", "2", "3", "2.50"}},
    {"-2.5", {"-2", "-2", "-2", "-2", "-3", "-2.50"}},
    {"2.4999", {"2", "2", "2", "2", "2", "2.50"}},
    {"1.555", {"1", "1", "1", "1", "2", "1.56"}},
    {"-1.555", {"-1", "-1", "-1", "-1", "-2", "-1.56"}},
    {"999.995", {"22003", "999", "999", "999", "22003", "22003"}},
    {"127.5", {"127", "127", "127", "127", "128", "127.50"}},
    {"-128.5", {"-128", "-128", "-128", "-128", "-129", "-128.50"}},
    {"32767.5", {"22003", "32767", "32767", "32767", "22003", "22003"}},
    {"-32768.4", {"22003", "-32768", "-32768", "-32768", "22003", "22003"}},
    {"2147483647.5", {"22003", "22003", "2147483647", "2147483647", "22003", "22003"}},
    {"2147483646.5", {"22003", "22003", "2147483646", "2147483646", "22003", "22003"}},
    {"9223372036854775808.5", {"22003", "22003", "22003", "22003", "22003", "22003"}},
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

TEST_F(EngineStoreExactRounding, StoredValuesTakeTheirTargetsRuleOnEveryRoad) {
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

TEST_F(EngineStoreExactRounding, CastConvertAndGroupingKeysKeepTheWholePart) {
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
TEST_F(EngineStoreExactRounding, ParametersTakeTheirColumnsRule) {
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
// DECIMAL(5,2) and 1 in SMALLINT, and the REAL 2.5 is 2 in INTEGER.
TEST_F(EngineStoreExactRounding, RealValuesAreTheNumbersOfTheirShortestText) {
    ASSERT_EQ(Cell("CREATE TABLE rv (id INTEGER, r REAL)"), "");
    ASSERT_EQ(Cell("INSERT INTO rv VALUES (1, 2.5), (2, -0.5), (3, 1.555), (4, 32767.5), (5, 16777216)"), "");
    const struct {
        int id;
        const char* column;
        const char* expected;
    } cases[] = {{1, "i", "2"},       {2, "i", "0"},        {3, "d52", "1.56"},
                 {3, "s", "1"},       {4, "s", "32767"},    {4, "b", "32767"},
                 {4, "d30", "22003"}, {5, "i", "16777216"}, {5, "d30", "22003"}};
    for (const auto& c : cases) {
        const std::string sql = "INSERT INTO dst (k, " + std::string(c.column) +
                                ") SELECT id, r FROM rv WHERE id = " + std::to_string(c.id);
        SCOPED_TRACE(sql);
        EXPECT_EQ(Stored(sql, c.column, static_cast<size_t>(c.id)), c.expected);
    }
}

// An integer argument of a function takes the same rule, whatever the function: a number with places
// is its whole part, as a literal exact or approximate, as text and as a bound DOUBLE, so each call
// answers what it answers for 2.
TEST_F(EngineStoreExactRounding, IntegerArgumentsOfFunctionsKeepTheWholePart) {
    const char* const calls[] = {
        "{fn REPEAT('ab', @)}",           "{fn SPACE(@)}",
        "{fn LEFT('abcdef', @)}",         "{fn RIGHT('abcdef', @)}",
        "{fn SUBSTRING('abcdef', @, @)}", "{fn INSERT('abcdef', @, @, 'X')}",
        "{fn LOCATE('c', 'abcabc', @)}",  "{fn ROUND(1.23456, @)}",
        "{fn TRUNCATE(1.23456, @)}",      "{fn TIMESTAMPADD(SQL_TSI_DAY, @, {ts '2024-01-01 00:00:00'})}",
    };
    const auto spelled = [](const std::string& call, const std::string& argument) {
        std::string text;
        for (const char c : call) {
            text += c == '@' ? argument : std::string(1, c);
        }
        return "SELECT " + text + " FROM src WHERE id = 0";
    };
    for (const char* call : calls) {
        const std::string whole = Cell(spelled(call, "2"));
        for (const char* argument : {"2.5", "2.5E0", "2.9", "CONVERT('2.5', SQL_DOUBLE)"}) {
            SCOPED_TRACE(spelled(call, argument));
            EXPECT_EQ(Cell(spelled(call, argument)), whole);
        }
        double number = 2.5;
        SQLLEN length = sizeof number;
        DriverManagerStatement statement(m_connection);
        std::string text = spelled(call, "?");
        SCOPED_TRACE(text + " with a DOUBLE 2.5");
        const SQLSMALLINT markers = static_cast<SQLSMALLINT>(std::count(text.begin(), text.end(), '?'));
        for (SQLSMALLINT marker = 1; marker <= markers; ++marker) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), static_cast<SQLUSMALLINT>(marker),
                                                       SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                                       &number, 0, &length)));
        }
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            << statement.Error();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle())));
        char cell[64] = {};
        SQLLEN indicator = 0;
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_CHAR, cell, sizeof cell, &indicator)));
        EXPECT_EQ(cell, whole);
    }
}

// IFNULL is COALESCE of two: its type holds both arguments' values, so a NULL INTEGER parameter gives
// the DECIMAL(5,2) beside it whole, not brought to the parameter's INTEGER.
TEST_F(EngineStoreExactRounding, IfNullIsCoalesceOfTwo) {
    ASSERT_EQ(Cell("INSERT INTO dst (k, i, d52) VALUES (1, 7, 1.25), (2, NULL, -2.50)"), "");
    const struct {
        const char* sql;
        const char* first;
        const char* second;
    } cases[] = {
        {"SELECT {fn IFNULL(?, d52)} FROM dst ORDER BY k", "1.25", "-2.50"},
        {"SELECT COALESCE(?, d52) FROM dst ORDER BY k", "1.25", "-2.50"},
        {"SELECT {fn IFNULL(i, d52)} FROM dst ORDER BY k", "7.00", "-2.50"},
        {"SELECT {fn IFNULL(d52, i)} FROM dst ORDER BY k", "1.25", "-2.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        DriverManagerStatement statement(m_connection);
        SQLINTEGER value = 0;
        SQLLEN indicator = SQL_NULL_DATA;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                   SQL_INTEGER, 0, 0, &value, 0, &indicator)));
        std::string text = c.sql;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            << statement.Error();
        std::vector<std::string> cells;
        while (SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
            char cell[64] = {};
            SQLLEN length = 0;
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_CHAR, cell, sizeof cell, &length)));
            cells.emplace_back(cell);
        }
        EXPECT_EQ(cells, (std::vector<std::string>{c.first, c.second}));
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
