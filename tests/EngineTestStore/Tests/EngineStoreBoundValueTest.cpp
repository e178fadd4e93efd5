// A bound value keeps its value wherever it stands: a number is compared and computed with as the number
// it is, never first brought to the type of the column it meets; text or BIT where the statement needs a
// number, a date or a time is read as one; a NULL of any type is NULL. Each statement is prepared once
// and executed with every binding in turn, through the unixODBC Driver Manager into the engine-backed
// store under every setting, and its rows are SQLite's for the same value.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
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

// What a value is to a statement that needs a number or a date.
enum class Reads { Number, Date, Neither, Null };

struct Binding {
    BoundValue value;
    SqliteValue sqlite;
    // Text that spells a number reads as one; text that spells a date as a date.
    Reads reads;
};

constexpr SqliteValue SqliteInteger(int64_t value) {
    return {SqliteValue::Integer, value, 0, nullptr};
}
constexpr SqliteValue SqliteReal(double value) {
    return {SqliteValue::Real, 0, value, nullptr};
}
constexpr SqliteValue SqliteText(const char* value) {
    return {SqliteValue::Text, 0, 0, value};
}
constexpr SqliteValue kSqliteNull = {SqliteValue::Null, 0, 0, nullptr};

// Values with fractions the integer and DECIMAL(5,2) columns cannot hold, and beyond their ranges.
const Binding kBindings[] = {
    {{"SMALLINT -7", SQL_C_SSHORT, SQL_SMALLINT, 0, 0, -7, 0, nullptr, false},
     SqliteInteger(-7),
     Reads::Number},
    {{"INTEGER 100000", SQL_C_SLONG, SQL_INTEGER, 0, 0, 100000, 0, nullptr, false},
     SqliteInteger(100000),
     Reads::Number},
    {{"BIGINT 9e9", SQL_C_SBIGINT, SQL_BIGINT, 0, 0, 9000000000, 0, nullptr, false},
     SqliteInteger(9000000000),
     Reads::Number},
    {{"DOUBLE 3.5", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, 0, 3.5, nullptr, false}, SqliteReal(3.5), Reads::Number},
    {{"DOUBLE 1.254", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, 0, 1.254, nullptr, false},
     SqliteReal(1.254),
     Reads::Number},
    {{"REAL -2.5", SQL_C_FLOAT, SQL_REAL, 0, 0, 0, -2.5, nullptr, false}, SqliteReal(-2.5), Reads::Number},
    {{"DECIMAL text 1000.125", SQL_C_CHAR, SQL_DECIMAL, 12, 3, 0, 0, "1000.125", false},
     SqliteReal(1000.125),
     Reads::Number},
    {{"BIT 1", SQL_C_BIT, SQL_BIT, 0, 0, 1, 0, nullptr, false}, SqliteInteger(1), Reads::Number},
    {{"VARCHAR '4.5'", SQL_C_CHAR, SQL_VARCHAR, 10, 0, 0, 0, "4.5", false}, SqliteReal(4.5), Reads::Number},
    {{"WVARCHAR '-2.5'", SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, 0, 0, "-2.5", false},
     SqliteReal(-2.5),
     Reads::Number},
    {{"VARCHAR '2024-01-01'", SQL_C_CHAR, SQL_VARCHAR, 10, 0, 0, 0, "2024-01-01", false},
     SqliteText("2024-01-01"),
     Reads::Date},
    {{"DATE 2024-01-01", SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, 0, 0, "2024-01-01", false},
     SqliteText("2024-01-01"),
     Reads::Date},
    {{"TIMESTAMP 2024-01-01 12:30:00", SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, 0, 0,
      "2024-01-01 12:30:00", false},
     SqliteText("2024-01-01 12:30:00"),
     Reads::Date},
    {{"BIT NULL", SQL_C_BIT, SQL_BIT, 0, 0, 0, 0, nullptr, true}, kSqliteNull, Reads::Null},
    {{"DATE NULL", SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, 0, 0, nullptr, true}, kSqliteNull, Reads::Null},
    {{"VARCHAR NULL", SQL_C_CHAR, SQL_VARCHAR, 10, 0, 0, 0, nullptr, true}, kSqliteNull, Reads::Null},
};

// A statement in the engine's words and SQLite's; ordered: the rows come in the statement's order. A
// reader runs after a statement that changes rows. A date added to a number counts days: SQLite's
// statement for a date value, where a form takes one too.
struct Form {
    const char* engine;
    const char* sqlite;
    Reads needs;
    bool ordered;
    const char* reader = nullptr;
    const char* sqliteForDates = nullptr;
};

const Form kForms[] = {
    // A subquery's column on the right.
    {"SELECT id FROM t WHERE ? IN (SELECT i FROM t) ORDER BY id", nullptr, Reads::Number, true},
    {"SELECT id FROM t WHERE ? NOT IN (SELECT d52 FROM t) ORDER BY id", nullptr, Reads::Number, true},
    {"SELECT id FROM t WHERE ? = ANY (SELECT d52 FROM t) ORDER BY id",
     "SELECT id FROM t WHERE ? IN (SELECT d52 FROM t) ORDER BY id", Reads::Number, true},
    {"SELECT id FROM t WHERE ? > ALL (SELECT i FROM t) ORDER BY id",
     "SELECT id FROM t WHERE ? > (SELECT MAX(i) FROM t) ORDER BY id", Reads::Number, true},
    {"SELECT id FROM t WHERE ? < ANY (SELECT f FROM t) ORDER BY id",
     "SELECT id FROM t WHERE ? < (SELECT MAX(f) FROM t) ORDER BY id", Reads::Number, true},
    // Lists and plain comparisons.
    {"SELECT id FROM t WHERE ? IN (1, 2.5, i) ORDER BY id", nullptr, Reads::Number, true},
    {"SELECT id FROM t WHERE d52 IN (?, 1.25) ORDER BY id", nullptr, Reads::Number, true},
    {"SELECT id FROM t WHERE i < ? ORDER BY id", nullptr, Reads::Number, true},
    // The columns of a UNION.
    {"SELECT ? FROM t UNION ALL SELECT d52 FROM t", nullptr, Reads::Number, false},
    {"SELECT i FROM t UNION SELECT ? FROM t", nullptr, Reads::Number, false},
    // Arithmetic.
    {"SELECT id, ? + i FROM t ORDER BY id", nullptr, Reads::Number, true, nullptr,
     "SELECT id, CASE WHEN length(?1) = 10 THEN date(?1, i || ' days') ELSE datetime(?1, i || ' days') END "
     "FROM t ORDER BY id"},
    {"SELECT id, i - ? * d52 FROM t ORDER BY id", nullptr, Reads::Number, true},
    {"SELECT MAX(? * 2 + i) FROM t", nullptr, Reads::Number, true},
    {"SELECT id FROM t WHERE i BETWEEN -? AND ? ORDER BY id", nullptr, Reads::Number, true},
    {"UPDATE u SET v = ? + v", nullptr, Reads::Number, true, "SELECT id, v FROM u ORDER BY id"},
    // IFNULL, NULLIF and COALESCE, alone and computed with.
    {"SELECT id, {fn IFNULL(?, i)} FROM t ORDER BY id", "SELECT id, IFNULL(?, i) FROM t ORDER BY id",
     Reads::Number, true},
    {"SELECT id, {fn IFNULL(?, d52)} + 1 FROM t ORDER BY id",
     "SELECT id, IFNULL(?, d52) + 1 FROM t ORDER BY id", Reads::Number, true},
    {"SELECT id, NULLIF(?, i) + 1 FROM t ORDER BY id", nullptr, Reads::Number, true},
    {"SELECT id, COALESCE(?, d52) FROM t ORDER BY id", nullptr, Reads::Number, true},
    // Dates and times.
    {"SELECT id FROM t WHERE dt >= ? ORDER BY id", nullptr, Reads::Date, true},
    {"SELECT id FROM t WHERE ts < ? ORDER BY id", nullptr, Reads::Date, true},
    {"SELECT id FROM t WHERE ? IN (SELECT dt FROM t) ORDER BY id", nullptr, Reads::Date, true},
    {"SELECT id FROM t WHERE dt IN (?, {d '2023-05-06'}) ORDER BY id",
     "SELECT id FROM t WHERE dt IN (?, '2023-05-06') ORDER BY id", Reads::Date, true},
};

// The value fits the form, or the execution fails: text that spells no value of the kind with 22018, a
// value of another kind with the error of the types that do not combine or convert.
bool Fits(const Binding& binding, const Form& form) {
    return binding.reads == Reads::Null || binding.reads == form.needs ||
           (form.sqliteForDates != nullptr && binding.value.cType != SQL_C_CHAR &&
            binding.reads == Reads::Date);
}

const char* SqliteText(const Binding& binding, const Form& form) {
    if (form.sqliteForDates != nullptr && binding.reads == Reads::Date) {
        return form.sqliteForDates;
    }
    return form.sqlite != nullptr ? form.sqlite : form.engine;
}

class EngineStoreBoundValue : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, GetParam()));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
        for (const auto& [engine, sqlite] : kTables) {
            DriverManagerStatement statement(*m_connection);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), Text(engine), SQL_NTS)))
                << engine << ": " << statement.Error();
            m_sqlite.Run(sqlite);
        }
    }

    static SQLCHAR* Text(const std::string& sql) {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
    }

    BoundRows Execute(DriverManagerStatement& statement, SQLUSMALLINT markers, const BoundValue& value) {
        m_value.Bind(statement.Handle(), markers, value);
        return FetchBoundRows(statement.Handle(), SQLExecute(statement.Handle()),
                              [&statement] { return statement.Error(); });
    }

    BoundRows Read(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        return FetchBoundRows(statement.Handle(), SQLExecDirect(statement.Handle(), Text(sql), SQL_NTS),
                              [&statement] { return statement.Error(); });
    }

    // The form prepared once and executed with every binding, then with the first again.
    void ExpectSqliteRows(const Form& form) {
        DriverManagerStatement statement(*m_connection);
        const std::string engine = form.engine;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statement.Handle(), Text(engine), SQL_NTS)))
            << engine << ": " << statement.Error();
        const auto markers = static_cast<SQLUSMALLINT>(std::count(engine.begin(), engine.end(), '?'));
        for (const Binding* binding : EveryBindingThenTheFirst(kBindings)) {
            SCOPED_TRACE(engine + " with " + binding->value.name);
            BoundRows got = Execute(statement, markers, binding->value);
            if (!Fits(*binding, form)) {
                const SQLSMALLINT type = binding->value.sqlType;
                if (type == SQL_VARCHAR || type == SQL_WVARCHAR) {
                    EXPECT_EQ(got, BoundRows{{"22018"}});
                } else {
                    EXPECT_TRUE(got.size() == 1 && got[0].size() == 1 && got[0][0].size() == 5)
                        << ShowBoundRows(got);
                }
                continue;
            }
            BoundRows expected = m_sqlite.Run(SqliteText(*binding, form), &binding->sqlite);
            if (form.reader != nullptr) {
                got = Read(form.reader);
                expected = m_sqlite.Run(form.reader);
            }
            if (!form.ordered) {
                std::sort(got.begin(), got.end(), BoundRowLess);
                std::sort(expected.begin(), expected.end(), BoundRowLess);
            }
            EXPECT_TRUE(SameBoundRows(got, expected))
                << "engine " << ShowBoundRows(got) << ", SQLite " << ShowBoundRows(expected);
        }
    }

    // The engine's table and SQLite's, with dates as the text SQLite compares.
    static constexpr std::pair<const char*, const char*> kTables[] = {
        {"CREATE TABLE t (id INTEGER, i INTEGER, d52 DECIMAL(5,2), f DOUBLE, dt DATE, ts TIMESTAMP)",
         "CREATE TABLE t (id INTEGER, i INTEGER, d52 REAL, f REAL, dt TEXT, ts TEXT)"},
        {"INSERT INTO t VALUES (1, 1, 1.25, 0.5, {d '2024-01-01'}, {ts '2024-01-02 03:04:05'}), "
         "(2, 2, -2.5, 4.5, {d '2023-05-06'}, {ts '2023-05-06 00:00:00'}), "
         "(3, -3, 999.99, -8, {d '2025-01-01'}, {ts '2025-01-01 00:00:00'})",
         "INSERT INTO t VALUES (1, 1, 1.25, 0.5, '2024-01-01', '2024-01-02 03:04:05'), "
         "(2, 2, -2.5, 4.5, '2023-05-06', '2023-05-06 00:00:00'), "
         "(3, -3, 999.99, -8, '2025-01-01', '2025-01-01 00:00:00')"},
        {"CREATE INDEX ti ON t (i)", "CREATE INDEX ti ON t (i)"},
        {"CREATE INDEX tdt ON t (dt)", "CREATE INDEX tdt ON t (dt)"},
        {"CREATE TABLE u (id INTEGER, v DOUBLE)", "CREATE TABLE u (id INTEGER, v REAL)"},
        {"INSERT INTO u VALUES (1, 0), (2, 0.25)", "INSERT INTO u VALUES (1, 0), (2, 0.25)"},
    };

    std::unique_ptr<DriverManagerConnection> m_connection;
    BoundSqlite m_sqlite;
    BoundValueBuffer m_value;
};

TEST_P(EngineStoreBoundValue, EveryFormReadsTheValueBound) {
    for (const Form& form : kForms) {
        ExpectSqliteRows(form);
    }
}

INSTANTIATE_TEST_SUITE_P(EngineSwitches, EngineStoreBoundValue,
                         ::testing::ValuesIn(EveryEngineSetting(true)));

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
