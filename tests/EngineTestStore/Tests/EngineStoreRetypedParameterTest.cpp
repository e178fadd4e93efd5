// A parameter among the branches of CASE, COALESCE, NULLIF and IFNULL is typed by what the application
// binds, and so is everything that reads it: aggregates, result columns, HAVING, ORDER BY, a scalar
// subquery, a derived table, a UNION's columns, an UPDATE's value. Each statement is prepared once and
// executed with every binding in turn, through the unixODBC Driver Manager into the engine-backed store
// under every setting, and its rows are SQLite's for the same statement and value.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
using RetypedRows = std::vector<std::vector<std::string>>;

constexpr const char* kRetypedNull = "<NULL>";

// One binding of the parameter: the C and SQL types an application passes, and the value as SQLite
// takes it (an integer, a double, or NULL).
struct RetypedBinding {
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN size;
    SQLSMALLINT digits;
    int64_t integer;
    double number;
    const char* text;
    bool isNull;
    // For a binding of another kind than a number (text, BIT): the value written as a literal of its
    // type. Where the engine refuses a statement with it (SUM of text), it refuses the literal too.
    const char* literal;
};

// Integers beyond INTEGER and DOUBLE and exact values beside INTEGER and DECIMAL(5,2) columns: none of
// them is a value of the type the statement was prepared with.
const RetypedBinding kRetypedBindings[] = {
    {"SQL_C_SSHORT as SMALLINT", SQL_C_SSHORT, SQL_SMALLINT, 0, 0, -7, 0, nullptr, false, nullptr},
    {"SQL_C_SLONG as INTEGER", SQL_C_SLONG, SQL_INTEGER, 0, 0, 100000, 0, nullptr, false, nullptr},
    {"SQL_C_SBIGINT as BIGINT", SQL_C_SBIGINT, SQL_BIGINT, 0, 0, 123456789012, 0, nullptr, false, nullptr},
    {"SQL_C_DOUBLE as DOUBLE", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, 0, 2.5, nullptr, false, nullptr},
    {"SQL_C_FLOAT as REAL", SQL_C_FLOAT, SQL_REAL, 0, 0, 0, -0.75, nullptr, false, nullptr},
    {"SQL_C_CHAR as DECIMAL(12,3)", SQL_C_CHAR, SQL_DECIMAL, 12, 3, 0, 123.456, "123.456", false, nullptr},
    {"SQL_C_WCHAR as DECIMAL(12,3)", SQL_C_WCHAR, SQL_DECIMAL, 12, 3, 0, -0.125, "-0.125", false, nullptr},
    {"SQL_C_BIT as BIT", SQL_C_BIT, SQL_BIT, 0, 0, 1, 0, nullptr, false, "{fn CONVERT(1, SQL_BIT)}"},
    // Text a number's digits spell, as pyodbc binds a str.
    {"SQL_C_CHAR as VARCHAR", SQL_C_CHAR, SQL_VARCHAR, 10, 0, 5, 0, "5", false, "'5'"},
    {"SQL_C_SLONG NULL", SQL_C_SLONG, SQL_INTEGER, 0, 0, 0, 0, nullptr, true, nullptr},
};

bool IsRetypedInteger(const RetypedBinding& binding) {
    return binding.cType == SQL_C_SSHORT || binding.cType == SQL_C_SLONG || binding.cType == SQL_C_SBIGINT ||
           binding.cType == SQL_C_BIT || binding.sqlType == SQL_VARCHAR;
}

// The C value of a binding, kept where the Driver Manager reads it at SQLExecute.
class RetypedValue {
public:
    void Bind(SQLHSTMT statement, SQLUSMALLINT markers, const RetypedBinding& binding) {
        m_short = static_cast<int16_t>(binding.integer);
        m_long = static_cast<int32_t>(binding.integer);
        m_bigint = binding.integer;
        m_double = binding.number;
        m_float = static_cast<float>(binding.number);
        m_length = binding.isNull ? SQL_NULL_DATA : binding.text != nullptr ? SQL_NTS : 0;
        void* value = &m_long;
        switch (binding.cType) {
        case SQL_C_SSHORT:
            value = &m_short;
            break;
        case SQL_C_BIT:
            m_bit = static_cast<unsigned char>(binding.integer);
            value = &m_bit;
            break;
        case SQL_C_SBIGINT:
            value = &m_bigint;
            break;
        case SQL_C_DOUBLE:
            value = &m_double;
            break;
        case SQL_C_FLOAT:
            value = &m_float;
            break;
        case SQL_C_CHAR:
            m_text = binding.text;
            value = m_text.data();
            break;
        case SQL_C_WCHAR:
            m_wide.assign(binding.text, binding.text + std::char_traits<char>::length(binding.text));
            m_wide.push_back(u'\0');
            value = m_wide.data();
            break;
        default:
            break;
        }
        for (SQLUSMALLINT marker = 1; marker <= markers; ++marker) {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement, marker, SQL_PARAM_INPUT, binding.cType,
                                                       binding.sqlType, binding.size, binding.digits, value,
                                                       0, &m_length)));
        }
    }

private:
    unsigned char m_bit = 0;
    int16_t m_short = 0;
    int32_t m_long = 0;
    int64_t m_bigint = 0;
    double m_double = 0;
    float m_float = 0;
    std::string m_text;
    std::u16string m_wide;
    SQLLEN m_length = 0;
};

bool ParseRetypedNumber(const std::string& cell, long double& out_value) {
    char* end = nullptr;
    out_value = std::strtold(cell.c_str(), &end);
    return !cell.empty() && end == cell.c_str() + cell.size();
}

// Numbers compare by value (a DECIMAL's trailing zeros and a DOUBLE's last bit aside), anything else as
// text.
int CompareRetypedCells(const std::string& left, const std::string& right) {
    long double a = 0;
    long double b = 0;
    if (ParseRetypedNumber(left, a) && ParseRetypedNumber(right, b)) {
        const long double tolerance = 1e-12L * std::max({1.0L, std::fabs(a), std::fabs(b)});
        return std::fabs(a - b) <= tolerance ? 0 : a < b ? -1 : 1;
    }
    if (left == right) {
        return 0;
    }
    // NULL sorts first, as both engines order it.
    return left == kRetypedNull ? -1 : right == kRetypedNull ? 1 : left < right ? -1 : 1;
}

bool RetypedRowLess(const std::vector<std::string>& left, const std::vector<std::string>& right) {
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (const int order = CompareRetypedCells(left[i], right[i])) {
            return order < 0;
        }
    }
    return left.size() < right.size();
}

bool SameRetypedRows(const RetypedRows& left, const RetypedRows& right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t r = 0; r < left.size(); ++r) {
        if (left[r].size() != right[r].size()) {
            return false;
        }
        for (size_t c = 0; c < left[r].size(); ++c) {
            if (CompareRetypedCells(left[r][c], right[r][c]) != 0) {
                return false;
            }
        }
    }
    return true;
}

std::string ShowRetypedRows(const RetypedRows& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += "(";
        for (size_t c = 0; c < row.size(); ++c) {
            text += (c == 0 ? "" : ", ") + row[c];
        }
        text += ")";
    }
    return text;
}

class RetypedSqlite {
public:
    RetypedSqlite() { EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    ~RetypedSqlite() { sqlite3_close(m_db); }
    RetypedSqlite(const RetypedSqlite&) = delete;
    RetypedSqlite& operator=(const RetypedSqlite&) = delete;

    // The statement with every marker bound to the value; its rows.
    RetypedRows Run(const std::string& sql, const RetypedBinding* binding = nullptr) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(m_db);
        for (int marker = 1; binding != nullptr && marker <= sqlite3_bind_parameter_count(statement);
             ++marker) {
            if (binding->isNull) {
                sqlite3_bind_null(statement, marker);
            } else if (IsRetypedInteger(*binding)) {
                sqlite3_bind_int64(statement, marker, binding->integer);
            } else {
                sqlite3_bind_double(statement, marker, binding->number);
            }
        }
        RetypedRows rows;
        int stepped = SQLITE_ROW;
        while (statement != nullptr && (stepped = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.emplace_back(text == nullptr ? kRetypedNull : reinterpret_cast<const char*>(text));
            }
        }
        EXPECT_EQ(stepped, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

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
        m_value.Bind(statement.Handle(), markers, binding);
        const SQLRETURN executed = SQLExecute(statement.Handle());
        if (!SQL_SUCCEEDED(executed) && executed != SQL_NO_DATA) {
            return {{statement.Error().substr(0, 5)}};
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        RetypedRows rows;
        SQLRETURN fetched = columns > 0 ? SQLFetch(statement.Handle()) : SQL_NO_DATA;
        for (; SQL_SUCCEEDED(fetched); fetched = SQLFetch(statement.Handle())) {
            std::vector<std::string>& row = rows.emplace_back();
            for (SQLUSMALLINT column = 1; column <= columns && SQL_SUCCEEDED(fetched); ++column) {
                char cell[64] = {};
                SQLLEN indicator = 0;
                fetched = SQLGetData(statement.Handle(), column, SQL_C_CHAR, cell, sizeof cell, &indicator);
                row.emplace_back(indicator == SQL_NULL_DATA ? kRetypedNull : cell);
            }
            if (!SQL_SUCCEEDED(fetched)) {
                break;
            }
        }
        if (fetched != SQL_NO_DATA) {
            rows = {{statement.Error().substr(0, 5)}};
        }
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        return rows;
    }

    // The statement prepared once and executed with every binding, then with the first again, each
    // execution's rows SQLite's. A reader runs after a statement that changes rows.
    void ExpectSqliteRows(const std::string& engine, const std::string& sqlite, bool ordered,
                          const std::string& reader = "") {
        DriverManagerStatement statement(*m_connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(engine), SQL_NTS)))
            << engine << ": " << statement.Error();
        const SQLUSMALLINT markers = static_cast<SQLUSMALLINT>(std::count(engine.begin(), engine.end(), '?'));
        std::vector<const RetypedBinding*> order;
        for (const RetypedBinding& binding : kRetypedBindings) {
            order.push_back(&binding);
        }
        order.push_back(&kRetypedBindings[0]);
        for (const RetypedBinding* binding : order) {
            SCOPED_TRACE(engine + " with " + binding->name);
            RetypedRows got = Execute(statement, markers, *binding);
            RetypedRows expected = m_sqlite.Run(sqlite, binding);
            if (!reader.empty()) {
                got = Read(reader);
                expected = m_sqlite.Run(reader);
            }
            if (binding->literal != nullptr && got == RetypedRows{{"42000"}}) {
                EXPECT_EQ(Direct(RetypedText(Spelled(engine), binding->literal)), got);
                continue;
            }
            if (!ordered) {
                std::sort(got.begin(), got.end(), RetypedRowLess);
                std::sort(expected.begin(), expected.end(), RetypedRowLess);
            }
            EXPECT_TRUE(SameRetypedRows(got, expected))
                << "engine " << ShowRetypedRows(got) << ", SQLite " << ShowRetypedRows(expected);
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
    RetypedSqlite m_sqlite;
    RetypedValue m_value;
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
