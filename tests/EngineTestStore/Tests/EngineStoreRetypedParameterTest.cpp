// A parameter among the branches of CASE, COALESCE, NULLIF and IFNULL is typed by what the application
// binds, and so is everything that reads it: aggregates, result columns, HAVING, ORDER BY, a scalar
// subquery, a derived table, a UNION's columns, an UPDATE's value. Each statement is prepared once and
// executed with every binding in turn, through the unixODBC Driver Manager into the engine-backed store
// under every setting, and its rows are SQLite's for the same statement and value.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTestStore/Tests/EngineStoreBoundRows.h"
#include "EngineTestStore/Tests/EngineStoreSettings.h"
#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using RetypedRows = BoundRows;

// One binding of the parameter, and the value as SQLite takes it (an integer, a double, or NULL).
struct RetypedBinding {
    BoundValue value;
    // For a binding of another kind than a number (text, BIT): the value written as a literal of its
    // type. Where the engine refuses a statement with it (SUM of text), it refuses the literal too.
    const char* literal;
};

// Integers beyond INTEGER and DOUBLE and exact values beside INTEGER and DECIMAL(5,2) columns: none of
// them is a value of the type the statement was prepared with.
const RetypedBinding kRetypedBindings[] = {
    {{"SQL_C_SSHORT as SMALLINT", SQL_C_SSHORT, SQL_SMALLINT, 0, 0, -7, 0, nullptr, false}, nullptr},
    {{"SQL_C_SLONG as INTEGER", SQL_C_SLONG, SQL_INTEGER, 0, 0, 100000, 0, nullptr, false}, nullptr},
    {{"SQL_C_SBIGINT as BIGINT", SQL_C_SBIGINT, SQL_BIGINT, 0, 0, 123456789012, 0, nullptr, false}, nullptr},
    {{"SQL_C_DOUBLE as DOUBLE", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, 0, 2.5, nullptr, false}, nullptr},
    {{"SQL_C_FLOAT as REAL", SQL_C_FLOAT, SQL_REAL, 0, 0, 0, -0.75, nullptr, false}, nullptr},
    {{"SQL_C_CHAR as DECIMAL(12,3)", SQL_C_CHAR, SQL_DECIMAL, 12, 3, 0, 123.456, "123.456", false}, nullptr},
    {{"SQL_C_WCHAR as DECIMAL(12,3)", SQL_C_WCHAR, SQL_DECIMAL, 12, 3, 0, -0.125, "-0.125", false}, nullptr},
    {{"SQL_C_BIT as BIT", SQL_C_BIT, SQL_BIT, 0, 0, 1, 0, nullptr, false}, "{fn CONVERT(1, SQL_BIT)}"},
    // Text a number's digits spell, as pyodbc binds a str.
    {{"SQL_C_CHAR as VARCHAR", SQL_C_CHAR, SQL_VARCHAR, 10, 0, 5, 0, "5", false}, "'5'"},
    {{"SQL_C_SLONG NULL", SQL_C_SLONG, SQL_INTEGER, 0, 0, 0, 0, nullptr, true}, nullptr},
};

SqliteValue RetypedSqliteValue(const BoundValue& value) {
    if (value.isNull) {
        return {SqliteValue::Null, 0, 0, nullptr};
    }
    const bool integer = value.cType == SQL_C_SSHORT || value.cType == SQL_C_SLONG ||
                         value.cType == SQL_C_SBIGINT || value.cType == SQL_C_BIT ||
                         value.sqlType == SQL_VARCHAR;
    return integer ? SqliteValue{SqliteValue::Integer, value.integer, 0, nullptr}
                   : SqliteValue{SqliteValue::Real, 0, value.number, nullptr};
}

// The engine's text of an expression over the parameter, and SQLite's.
struct RetypedExpression {
    const char* engine;
    const char* sqlite;
};

const RetypedExpression kRetypedExpressions[] = {
    {"COALESCE(?, i)", "COALESCE(?, i)"},
    {"COALESCE(d52, ?)", "COALESCE(d52, ?)"},
    {"CASE WHEN id = 1 THEN ? ELSE i END", "CASE WHEN id = 1 THEN ? ELSE i END"},
    {"CASE id WHEN 1 THEN ? ELSE d52 END", "CASE id WHEN 1 THEN ? ELSE d52 END"},
    {"NULLIF(?, i)", "NULLIF(?, i)"},
    {"{fn IFNULL(?, i)}", "IFNULL(?, i)"},
    {"-COALESCE(?, i)", "-COALESCE(?, i)"},
};

// The nodes above the expression, written @; ordered: the rows come in the statement's order.
struct RetypedShape {
    const char* text;
    bool ordered;
};

const RetypedShape kRetypedShapes[] = {
    {"SELECT MAX(@), MIN(@) FROM t", true},
    {"SELECT SUM(@), COUNT(@) FROM t", true},
    {"SELECT AVG(@) FROM t", true},
    {"SELECT id, @ FROM t ORDER BY 2, 1", true},
    {"SELECT id, MAX(@) FROM t GROUP BY id HAVING MAX(@) > -1000000 ORDER BY id", true},
    {"SELECT id, (SELECT MAX(@) FROM t) FROM t ORDER BY id", true},
    {"SELECT x + 1, y FROM (SELECT @ AS x, id AS y FROM t) d ORDER BY y", true},
    {"SELECT MAX(x) FROM (SELECT @ AS x FROM t) d", true},
    {"SELECT @ FROM t UNION SELECT i FROM t", false},
    {"SELECT id FROM t WHERE @ > 1 ORDER BY id", true},
    {"SELECT id FROM t WHERE i IN (SELECT @ FROM t) ORDER BY id", true},
};

// The shape with each @ replaced by the expression.
std::string RetypedText(const std::string& shape, const std::string& expression) {
    std::string text;
    for (const char c : shape) {
        text += c == '@' ? expression : std::string(1, c);
    }
    return text;
}

class EngineStoreRetypedParameter : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const char* sql :
             {"CREATE TABLE t (id INTEGER, i INTEGER, d52 DECIMAL(5,2), f DOUBLE)",
              "INSERT INTO t VALUES (1, 1, 1.25, 0.5), (2, 2, -2.5, 1.5), (3, -3, 999.99, -8)",
              "CREATE INDEX ti ON t (i)", "CREATE TABLE u (id INTEGER, v DOUBLE)",
              "INSERT INTO u VALUES (1, 0), (2, 0)"}) {
            DriverManagerStatement statement(*m_connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS)))
                << sql << ": " << statement.Error();
            m_sqlite.Run(sql);
        }
    }

    static SQLCHAR* Text(const std::string& sql) {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
    }

    // The rows of the prepared statement with the binding, or the SQLSTATE of the call that failed.
    RetypedRows Execute(DriverManagerStatement& statement, SQLUSMALLINT markers,
                        const RetypedBinding& binding) {
        m_value.Bind(statement.Handle(), markers, binding.value);
        return FetchBoundRows(statement.Handle(), SQLExecute(statement.Handle()),
                              [&statement] { return statement.Error(); });
    }

    // The statement prepared once and executed with every binding, then with the first again, each
    // execution's rows SQLite's. A reader runs after a statement that changes rows.
    void ExpectSqliteRows(const std::string& engine, const std::string& sqlite, bool ordered,
                          const std::string& reader = "") {
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(engine), SQL_NTS)))
            << engine << ": " << statement.Error();
        const SQLUSMALLINT markers = static_cast<SQLUSMALLINT>(std::count(engine.begin(), engine.end(), '?'));
        for (const RetypedBinding* binding : EveryBindingThenTheFirst(kRetypedBindings)) {
            SCOPED_TRACE(engine + " with " + binding->value.name);
            RetypedRows got = Execute(statement, markers, *binding);
            const SqliteValue value = RetypedSqliteValue(binding->value);
            RetypedRows expected = m_sqlite.Run(sqlite, &value);
            if (!reader.empty()) {
                got = Read(reader);
                expected = m_sqlite.Run(reader);
            }
            if (binding->literal != nullptr && got == RetypedRows{{"42000"}}) {
                EXPECT_EQ(Direct(RetypedText(Spelled(engine), binding->literal)), got);
                continue;
            }
            if (!ordered) {
                std::sort(got.begin(), got.end(), BoundRowLess);
                std::sort(expected.begin(), expected.end(), BoundRowLess);
            }
            EXPECT_TRUE(SameBoundRows(got, expected))
                << "engine " << ShowBoundRows(got) << ", SQLite " << ShowBoundRows(expected);
        }
    }

    // The statement run without parameters.
    RetypedRows Direct(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        if (!SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS))) {
            return {{statement.Error().substr(0, 5)}};
        }
        return {};
    }

    // The markers of a statement as the placeholders RetypedText fills.
    static std::string Spelled(const std::string& sql) {
        std::string text = sql;
        std::replace(text.begin(), text.end(), '?', '@');
        return text;
    }

    RetypedRows Read(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(sql), SQL_NTS))) << statement.Error();
        return Execute(statement, 0, kRetypedBindings[0]);
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
    BoundSqlite m_sqlite;
    BoundValueBuffer m_value;
};

TEST_P(EngineStoreRetypedParameter, EveryNodeAboveReadsTheBoundType) {
    for (const RetypedExpression& expression : kRetypedExpressions) {
        for (const RetypedShape& shape : kRetypedShapes) {
            ExpectSqliteRows(RetypedText(shape.text, expression.engine),
                             RetypedText(shape.text, expression.sqlite), shape.ordered);
        }
    }
}

// An UPDATE's value is converted to its column's type from the type the binding gave it.
TEST_P(EngineStoreRetypedParameter, UpdateSetReadsTheBoundType) {
    for (const RetypedExpression& expression : kRetypedExpressions) {
        const std::string set = "UPDATE u SET v = (SELECT MAX(@) FROM t WHERE t.id = u.id)";
        ExpectSqliteRows(RetypedText(set, expression.engine), RetypedText(set, expression.sqlite), true,
                         "SELECT id, v FROM u ORDER BY id");
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreRetypedParameter,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
