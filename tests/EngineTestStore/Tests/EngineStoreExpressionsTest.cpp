// Expressions, aggregates and scalar functions of the engine-backed test store, called as applications
// call them through the unixODBC Driver Manager: parameters in arithmetic and comparisons, the types
// SQLDescribeCol gives expression and aggregate columns, and the functions SQLite has no twin for,
// against values worked out by hand (exact ones with Python's decimal and statistics).
#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DescribeColumnStep;
using EndToEnd::DescribedColumnStep;
using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

using ExpressionRows = std::vector<std::vector<std::string>>;

class EngineStoreExpressions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_connection.Connected()) << m_connection.Error(); }

    // Runs one statement and reads every row; a failure, at execution or fetch, is the SQLSTATE of its
    // first diagnostic, success the empty text.
    std::string Run(const std::string& sql) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        SQLRETURN rc = SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        while (SQL_SUCCEEDED(rc) && columns > 0) {
            rc = SQLFetch(statement.Handle());
            for (SQLUSMALLINT column = 1; SQL_SUCCEEDED(rc) && column <= columns; ++column) {
                char cell[256];
                SQLLEN indicator = 0;
                rc = SQLGetData(statement.Handle(), column, SQL_C_CHAR, cell, sizeof cell, &indicator);
            }
        }
        return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA ? std::string() : statement.Error().substr(0, 5);
    }
    // The cells of a query's first row read as doubles; NaN for NULL.
    std::vector<double> QueryDoubles(const std::string& sql) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        EXPECT_TRUE(SQL_SUCCEEDED(
            SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            << sql << ": " << statement.Error();
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        std::vector<double> values;
        if (!SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
            return values;
        }
        for (SQLUSMALLINT column = 1; column <= columns; ++column) {
            SQLDOUBLE value = 0;
            SQLLEN indicator = 0;
            SQLGetData(statement.Handle(), column, SQL_C_DOUBLE, &value, 0, &indicator);
            values.push_back(indicator == SQL_NULL_DATA ? std::nan("") : value);
        }
        return values;
    }
    ExpressionRows Query(const std::string& sql) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        const SQLRETURN rc =
            SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << sql << ": " << statement.Error();
        return statement.Rows();
    }
    // The single cell of a one-row, one-column query.
    std::string Scalar(const std::string& sql) {
        const ExpressionRows rows = Query(sql);
        return rows.size() == 1 && rows[0].size() == 1 ? rows[0][0]
                                                       : "<" + std::to_string(rows.size()) + " rows>";
    }
    // The ids of the rows of table that meet condition, in order, written one after another.
    std::string IdsWhere(const std::string& table, const std::string& condition) {
        std::string ids;
        for (const std::vector<std::string>& row :
             Query("SELECT id FROM " + table + " WHERE " + condition + " ORDER BY id")) {
            ids += row.at(0);
        }
        return ids;
    }
    void Fill() {
        ASSERT_EQ(
            Run("CREATE TABLE x (id INTEGER, i INTEGER, s SMALLINT, b BIGINT, d DOUBLE, m DECIMAL(10,2), "
                "n DECIMAL(5,4), v VARCHAR(12), c CHAR(4), dt DATE, ts TIMESTAMP)"),
            "");
        ASSERT_EQ(Run("INSERT INTO x VALUES (1, 5, 2, 10, 0.5, 1.25, 0.1234, 'pear', 'ab', '2000-02-28', "
                      "'2000-02-28 23:59:30'), (2, 3, NULL, 20, NULL, 2.50, NULL, 'fig', NULL, '2024-12-30', "
                      "NULL), (3, 5, 7, 30, 2.0, -1.25, 9.9999, NULL, 'xyz', NULL, '1999-01-01 00:00:00'), "
                      "(4, 3, 1, 40, 0.25, 2.50, 0.0001, 'kiwi', 'k', '2001-01-01', '2001-01-01 12:00:00'), "
                      "(5, 5, 3, 50, -4.0, 0.01, -1.5, 'apple', '', '2004-12-31', '2004-12-31 00:00:01')"),
                  "");
    }

    static constexpr int kExpressionsNoPort = 0;
    DriverManagerConnection m_connection{kExpressionsNoPort, ""};
};

// A value bound for one execution: the buffer stays put until the statement has run.
struct BoundExpressionParameter {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN size;
    SQLSMALLINT digits;
    const void* value;
    SQLLEN length;
};

SQL_NUMERIC_STRUCT ExpressionNumeric(int8_t scale, uint64_t digits, bool negative = false) {
    SQL_NUMERIC_STRUCT number{};
    number.precision = 10;
    number.scale = static_cast<SQLSCHAR>(scale);
    number.sign = negative ? 0 : 1;
    for (size_t i = 0; i < sizeof number.val; ++i, digits >>= 8) {
        number.val[i] = static_cast<SQLCHAR>(digits & 0xFF);
    }
    return number;
}

// SQLExecDirect with parameters, each described as the application binds it.
ExpressionRows ExecuteWithExpressionParameters(const DriverManagerConnection& connection,
                                               const std::string& sql,
                                               std::vector<BoundExpressionParameter> parameters) {
    DriverManagerStatement statement(connection);
    for (size_t i = 0; i < parameters.size(); ++i) {
        BoundExpressionParameter& p = parameters[i];
        EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), static_cast<SQLUSMALLINT>(i + 1),
                                                   SQL_PARAM_INPUT, p.cType, p.sqlType, p.size, p.digits,
                                                   const_cast<void*>(p.value), 0, &p.length)))
            << statement.Error();
        if (p.cType == SQL_C_NUMERIC) {
            // A numeric value's precision and scale are read from the descriptor, not the structure.
            SQLHDESC descriptor = SQL_NULL_HANDLE;
            SQLGetStmtAttr(statement.Handle(), SQL_ATTR_APP_PARAM_DESC, &descriptor, 0, nullptr);
            SQLSetDescField(descriptor, static_cast<SQLSMALLINT>(i + 1), SQL_DESC_TYPE,
                            reinterpret_cast<SQLPOINTER>(SQL_C_NUMERIC), 0);
            SQLSetDescField(descriptor, static_cast<SQLSMALLINT>(i + 1), SQL_DESC_PRECISION,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(p.size)), 0);
            SQLSetDescField(descriptor, static_cast<SQLSMALLINT>(i + 1), SQL_DESC_SCALE,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(p.digits)), 0);
            SQLSetDescField(descriptor, static_cast<SQLSMALLINT>(i + 1), SQL_DESC_DATA_PTR,
                            const_cast<void*>(p.value), 0);
        }
    }
    std::string text = sql;
    const SQLRETURN rc = SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    EXPECT_TRUE(SQL_SUCCEEDED(rc)) << sql << ": " << statement.Error();
    return statement.Rows();
}

TEST_F(EngineStoreExpressions, ParametersTakePartInArithmeticAndComparisons) {
    Fill();
    const SQL_NUMERIC_STRUCT factor = ExpressionNumeric(1, 15);
    const SQL_NUMERIC_STRUCT floor = ExpressionNumeric(2, 125);
    EXPECT_EQ(ExecuteWithExpressionParameters(m_connection,
                                              "SELECT id, m * ?, m - ? FROM x WHERE m >= ? ORDER BY id",
                                              {{SQL_C_NUMERIC, SQL_DECIMAL, 2, 1, &factor, sizeof factor},
                                               {SQL_C_NUMERIC, SQL_DECIMAL, 3, 2, &floor, sizeof floor},
                                               {SQL_C_NUMERIC, SQL_DECIMAL, 3, 2, &floor, sizeof floor}}),
              (ExpressionRows{{"1", "1.875", "0"}, {"2", "3.750", "1.25"}, {"4", "3.750", "1.25"}}));

    const SQL_DATE_STRUCT before{2001, 1, 1};
    const SQL_DATE_STRUCT after{2004, 12, 30};
    const SQLINTEGER days = 1;
    EXPECT_EQ(ExecuteWithExpressionParameters(m_connection,
                                              "SELECT id, dt + ?, dt - {fn CONVERT(?, SQL_INTEGER)} FROM x "
                                              "WHERE dt < ? OR dt > ? ORDER BY id",
                                              {{SQL_C_SLONG, SQL_INTEGER, 0, 0, &days, 0},
                                               {SQL_C_SLONG, SQL_INTEGER, 0, 0, &days, 0},
                                               {SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &before, 0},
                                               {SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &after, 0}}),
              (ExpressionRows{{"1", "2000-02-29", "2000-02-27"},
                              {"2", "2024-12-31", "2024-12-29"},
                              {"5", "2005-01-01", "2004-12-30"}}));

    // A NULL parameter makes the arithmetic NULL and the comparison unknown.
    const SQLDOUBLE unused = 0;
    EXPECT_EQ(ExecuteWithExpressionParameters(m_connection, "SELECT id, d + ? FROM x WHERE id = 1 OR d < ?",
                                              {{SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &unused, SQL_NULL_DATA},
                                               {SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &unused, SQL_NULL_DATA}}),
              (ExpressionRows{{"1", "<NULL>"}}));
}

// A prepared aggregate runs again with the same and with another parameter value: each execution groups
// its own rows afresh.
TEST_F(EngineStoreExpressions, PreparedAggregateRunsAgainWithAnotherParameter) {
    Fill();
    DriverManagerStatement statement(m_connection);
    std::string text = "SELECT i, COUNT(*), SUM(m), AVG(d) FROM x WHERE m > ? GROUP BY i ORDER BY i";
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLPrepare(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
        << statement.Error();
    SQLDOUBLE floor = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_DOUBLE,
                                               SQL_DOUBLE, 0, 0, &floor, 0, nullptr)));
    struct AggregateRun {
        double floor;
        ExpressionRows rows;
    };
    const AggregateRun runs[] = {
        {0.0, {{"3", "2", "5.00", "0.25"}, {"5", "2", "1.26", "-1.75"}}},
        {0.0, {{"3", "2", "5.00", "0.25"}, {"5", "2", "1.26", "-1.75"}}},
        {2.0, {{"3", "2", "5.00", "0.25"}}},
        {9.0, {}},
    };
    for (const AggregateRun& run : runs) {
        floor = run.floor;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(statement.Rows(), run.rows) << run.floor;
    }
}

struct DescribedExpressionColumn {
    const char* expression;
    SQLSMALLINT type;
    SQLULEN size;
    SQLSMALLINT digits;
    SQLSMALLINT nullable;
};

void ExpectDescribedExpressionColumns(const DriverManagerConnection& connection, const char* from,
                                      const std::vector<DescribedExpressionColumn>& expected) {
    std::string text = "SELECT ";
    for (const DescribedExpressionColumn& column : expected) {
        text += std::string(text.size() > 7 ? ", " : "") + column.expression;
    }
    text += from;
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
        << statement.Error();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].expression);
        const DescribedColumnStep got = DescribeColumnStep(statement, static_cast<SQLUSMALLINT>(i + 1));
        EXPECT_EQ(got.type, expected[i].type);
        EXPECT_EQ(got.size, expected[i].size);
        EXPECT_EQ(got.digits, expected[i].digits);
        EXPECT_EQ(got.nullable, expected[i].nullable);
    }
}

// Sums, differences and products of integers are BIGINT, their quotients DOUBLE; exact values widen by
// the rules of their operation, within precision 38 (past it the scale gives way, down to 6 places), and a
// rounded one by the digit it may carry into; aggregates follow their kind (SUM keeps an exact type's
// scale at precision 38, AVG and STDDEV widen its scale by 11, COUNT is an unsigned BIGINT that is never
// NULL, and negated a signed one). The store's own columns say their nullability is unknown, and so do
// expressions on them.
TEST_F(EngineStoreExpressions, ExpressionAndAggregateColumnsDescribeTheirTypes) {
    Fill();
    constexpr SQLSMALLINT unknown = SQL_NULLABLE_UNKNOWN;
    ExpectDescribedExpressionColumns(m_connection, " FROM x",
                                     {{"i + s", SQL_BIGINT, 19, 0, unknown},
                                      {"b * b", SQL_BIGINT, 19, 0, unknown},
                                      {"i - 1", SQL_BIGINT, 19, 0, unknown},
                                      {"i / s", SQL_DOUBLE, 15, 0, unknown},
                                      {"1 * 2.5", SQL_DECIMAL, 4, 1, unknown},
                                      {"m / 3", SQL_DECIMAL, 14, 6, unknown},
                                      {"m + m", SQL_DECIMAL, 11, 2, unknown},
                                      {"m * n", SQL_DECIMAL, 16, 6, unknown},
                                      {"-m", SQL_DECIMAL, 10, 2, unknown},
                                      {"i + m", SQL_DECIMAL, 13, 2, unknown},
                                      {"v || c", SQL_VARCHAR, 16, 0, unknown},
                                      {"dt + 1", SQL_TYPE_DATE, 10, 0, unknown},
                                      {"{fn LENGTH(v)}", SQL_INTEGER, 10, 0, unknown},
                                      {"{fn ROUND(m, 1)}", SQL_DECIMAL, 10, 1, unknown},
                                      {"{fn TRUNCATE(m, 1)}", SQL_DECIMAL, 10, 2, unknown}});
    ExpectDescribedExpressionColumns(m_connection, " FROM x",
                                     {{"COUNT(i)", SQL_BIGINT, 20, 0, SQL_NO_NULLS},
                                      {"-COUNT(i)", SQL_BIGINT, 19, 0, SQL_NO_NULLS},
                                      {"SUM(i)", SQL_DOUBLE, 15, 0, SQL_NULLABLE},
                                      {"SUM(m)", SQL_DECIMAL, 38, 2, SQL_NULLABLE},
                                      {"AVG(m)", SQL_DECIMAL, 38, 13, SQL_NULLABLE},
                                      {"AVG(i)", SQL_DOUBLE, 15, 0, SQL_NULLABLE},
                                      {"MIN(v)", SQL_VARCHAR, 12, 0, SQL_NULLABLE},
                                      {"MAX(dt)", SQL_TYPE_DATE, 10, 0, SQL_NULLABLE},
                                      {"STDDEV(m)", SQL_DECIMAL, 38, 13, SQL_NULLABLE},
                                      {"VAR(n)", SQL_DECIMAL, 38, 15, SQL_NULLABLE},
                                      {"COUNT(DISTINCT i)", SQL_BIGINT, 20, 0, SQL_NO_NULLS},
                                      {"SUM(DISTINCT m)", SQL_DECIMAL, 38, 2, SQL_NULLABLE}});
}

// Values from Python over the same rows: DECIMAL ones from decimal and statistics to their last place,
// doubles bit for bit from Welford's steps in Python floats: i = 5, 3, 5, 3, 5; d = 0.5, NULL,
// 2.0, 0.25, -4.0; m = 1.25, 2.50, -1.25, 2.50, 0.01.
TEST_F(EngineStoreExpressions, VarianceAndDeviationMatchTheReference) {
    Fill();
    EXPECT_EQ(QueryDoubles("SELECT VAR(i), STDDEV(i), VAR_POP(i), STDDEV_POP(i), VAR(d), STDDEV(d) FROM x"),
              (std::vector<double>{1.2, 1.0954451150103321, 0.96, 0.9797958971132712, 6.640625000000001,
                                   2.576941016011038}));
    EXPECT_EQ(Query("SELECT SUM(m), AVG(m), VAR(m), STDDEV(m) FROM x"),
              (ExpressionRows{{"5.01", "1.0020000000000", "2.6512700000000", "1.6282720902847"}}));
    // One value has no sample variance; none has no variance at all.
    EXPECT_EQ(Query("SELECT VAR(i), STDDEV(m), VAR_POP(i), STDDEV_POP(d) FROM x WHERE id = 1"),
              (ExpressionRows{{"<NULL>", "<NULL>", "0", "0"}}));
    EXPECT_EQ(Query("SELECT VAR(i), STDDEV(m), VAR_POP(i), STDDEV_POP(d) FROM x WHERE id = 9"),
              (ExpressionRows{{"<NULL>", "<NULL>", "<NULL>", "<NULL>"}}));
    EXPECT_EQ(Query("SELECT i, VAR(d), STDDEV_POP(m) FROM x GROUP BY i ORDER BY i"),
              (ExpressionRows{{"3", "<NULL>", "0"}, {"5", "9.75", "1.0206316127227"}}));
}

// Variances of the widest decimals are summed exactly in integers wide enough for any 38-digit values,
// against Python's statistics and decimal at the result's 37 places; one too wide for its type is
// refused, never cut.
TEST_F(EngineStoreExpressions, VarianceOfTheWidestDecimalsIsExact) {
    ASSERT_EQ(Run("CREATE TABLE wv (id INTEGER, e DECIMAL(38,37), w DECIMAL(30,0))"), "");
    ASSERT_EQ(Run("INSERT INTO wv VALUES (1, 9.5, 999999999999999999999999999999), "
                  "(2, 9.5, -999999999999999999999999999999)"),
              "");
    EXPECT_EQ(Query("SELECT VAR(e), STDDEV(e), VAR_POP(e), STDDEV_POP(e) FROM wv"),
              (ExpressionRows{{"0", "0", "0", "0"}}));
    EXPECT_EQ(Run("SELECT VAR(w) FROM wv"), "22003");
    EXPECT_EQ(Run("SELECT STDDEV(w) FROM wv"), "22003");
    ASSERT_EQ(Run("INSERT INTO wv VALUES (3, 9.2500000000000000000000000000000000001, 1), "
                  "(4, 9.9999999999999999999999999999999999999, 2)"),
              "");
    EXPECT_EQ(
        Query("SELECT VAR(e), VAR_POP(e), VAR(DISTINCT e) FROM wv"),
        (ExpressionRows{{"0.0989583333333333333333333333333333333", "0.0742187500000000000000000000000000000",
                         "0.1458333333333333333333333333333333333"}}));
}

// Functions SQLite has no twin for, against their ODBC definitions worked out by hand.
TEST_F(EngineStoreExpressions, FunctionsWithoutATwinInSqliteGiveTheirDefinedValues) {
    Fill();
    struct FunctionCase {
        const char* expression;
        const char* expected;
    };
    const FunctionCase cases[] = {
        {"{fn REPEAT(v, 3)}", "pearpearpear"},
        {"{fn CONCAT({fn SPACE(3)}, '|')}", "   |"},
        {"{fn INSERT('abcdef', 2, 3, 'XY')}", "aXYef"},
        {"{fn TRUNCATE(m, 1)}", "1.2"},
        {"{fn TRUNCATE(-2.57, 1)}", "-2.5"},
        {"{fn ROUND(1250, -2)}", "1300"},
        {"{fn TRUNCATE(-1299, -2)}", "-1200"},
        {"{fn DAYNAME(dt)}", "Monday"},
        {"{fn MONTHNAME(dt)}", "February"},
        {"{fn WEEK(dt)}", "10"},
        {"{fn WEEK_ISO(dt)}", "9"},
        {"{fn TIMESTAMPADD(SQL_TSI_DAY, 1, ts)}", "2000-02-29 23:59:30"},
        {"{fn TIMESTAMPADD(SQL_TSI_SECOND, 45, ts)}", "2000-02-29 00:00:15"},
        {"{fn TIMESTAMPDIFF(SQL_TSI_DAY, ts, {ts '2004-12-31 00:00:01'})}", "1767"},
        {"{fn TIMESTAMPDIFF(SQL_TSI_SECOND, ts, {ts '2004-12-31 00:00:01'})}", "152668831"},
        {"{fn LOCATE('r', v, 5)}", "0"},
        {"{fn MOD(-7, 3)}", "-1"},
        {"{fn SIGN(-0.5)}", "-1"},
    };
    for (const FunctionCase& c : cases) {
        EXPECT_EQ(Scalar(std::string("SELECT ") + c.expression + " FROM x WHERE id = 1"), c.expected)
            << c.expression;
    }
    EXPECT_EQ(Scalar("SELECT {fn WEEK_ISO(dt)} FROM x WHERE id = 2"), "1");
    EXPECT_EQ(Scalar("SELECT {fn DAYOFWEEK(dt)} FROM x WHERE id = 2"), "2");
    // The date functions and day arithmetic share one calendar across the missing year 0: the day
    // after -0001-12-31 (a Sunday, day 365 of a common year) is Monday 0001-01-01.
    const std::string lastDayBeforeOne = "{fn TIMESTAMPADD(SQL_TSI_DAY, -1, {d '0001-01-01'})}";
    const std::string firstDay = "{fn TIMESTAMPADD(SQL_TSI_DAY, 1, " + lastDayBeforeOne + ")}";
    EXPECT_EQ(
        Query("SELECT " + lastDayBeforeOne + ", {fn DAYOFWEEK(" + lastDayBeforeOne + ")}, {fn DAYOFYEAR(" +
              lastDayBeforeOne + ")}, {fn WEEK(" + lastDayBeforeOne + ")}, {fn WEEK_ISO(" + lastDayBeforeOne +
              ")}, {fn DAYNAME(" + lastDayBeforeOne + ")} FROM x WHERE id = 1"),
        (ExpressionRows{{"-0001-12-31 00:00:00", "1", "365", "53", "52", "Sunday"}}));
    EXPECT_EQ(
        Query("SELECT " + firstDay + ", {fn DAYOFWEEK(" + firstDay + ")}, {fn DAYOFYEAR(" + firstDay +
              ")}, {fn WEEK_ISO(" + firstDay + ")}, {fn DAYNAME(" + firstDay + ")} FROM x WHERE id = 1"),
        (ExpressionRows{{"0001-01-01 00:00:00", "2", "1", "1", "Monday"}}));

    DriverManagerStatement statement(m_connection);
    std::string text = "SELECT {fn LOG10(3.5)}, {fn COT(2.5)} FROM x WHERE id = 1";
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(statement.Handle())));
    SQLDOUBLE log10 = 0;
    SQLDOUBLE cot = 0;
    SQLGetData(statement.Handle(), 1, SQL_C_DOUBLE, &log10, 0, nullptr);
    SQLGetData(statement.Handle(), 2, SQL_C_DOUBLE, &cot, 0, nullptr);
    EXPECT_EQ(log10, std::log10(3.5));
    EXPECT_NEAR(cot, -1.3386481283041511, 1e-15);
}

// Integers never wrap: the range faults are SQL errors, and MOD of the most negative value by -1 is 0.
TEST_F(EngineStoreExpressions, IntegerRangeFaultsAreErrors) {
    ASSERT_EQ(Run("CREATE TABLE w (i INTEGER, b BIGINT, d DOUBLE, j INTEGER)"), "");
    ASSERT_EQ(Run("INSERT INTO w VALUES (-2147483648, -9223372036854775808, 0.0, 2147483647)"), "");
    EXPECT_EQ(Run("SELECT {fn ABS(i)} FROM w"), "22003");
    EXPECT_EQ(Run("SELECT {fn ABS(b)} FROM w"), "22003");
    EXPECT_EQ(Scalar("SELECT {fn MOD(i, -1)} FROM w"), "0");
    EXPECT_EQ(Scalar("SELECT {fn MOD(b, -1)} FROM w"), "0");
    EXPECT_EQ(Run("SELECT 1 / d FROM w"), "22012");
    EXPECT_EQ(Run("SELECT {fn ROUND(j, -1)} FROM w"), "22003");
    EXPECT_EQ(Scalar("SELECT {fn ROUND(j, -9)} FROM w"), "2000000000");
    EXPECT_EQ(Scalar("SELECT {fn ROUND(i, -10)} FROM w"), "0");
}

// Overflow to infinity and NaN stay IEEE results; NaN equals NaN as the sort orders it, -0.0 equals 0.0,
// and <> is exactly NOT = for them, so no row is both.
TEST_F(EngineStoreExpressions, SpecialFloatingValuesCompareConsistently) {
    ASSERT_EQ(Run("CREATE TABLE fl (id INTEGER, d DOUBLE)"), "");
    // An overflow is an error, so the infinity comes from its text.
    ASSERT_EQ(Run("INSERT INTO fl VALUES (1, 'INFINITY'), (2, -0.0), (3, 0.0)"), "");
    const std::vector<double> values = QueryDoubles("SELECT d, -d, d - d FROM fl WHERE id = 1");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], HUGE_VAL);
    EXPECT_EQ(values[1], -HUGE_VAL);
    EXPECT_TRUE(std::isnan(values[2]));
    struct SpecialComparison {
        const char* condition;
        const char* ids;
    };
    const SpecialComparison cases[] = {
        {"d - d = d - d", "123"}, {"d - d <> d - d", ""}, {"NOT (d - d = d - d)", ""}, {"d = 0", "23"},
        {"d <> 0", "1"},          {"NOT (d = 0)", "1"},   {"d > 1e308", "1"},
    };
    for (const SpecialComparison& c : cases) {
        EXPECT_EQ(IdsWhere("fl", c.condition), c.ids) << c.condition;
    }
}

// A quotient's type has few whole digits: each operand is computed in its own type, so none overflows
// in a conversion. Quotients from Python's decimal, rounded half away from zero at the described scale.
TEST_F(EngineStoreExpressions, QuotientsConvertNoOperandToATypeTooNarrowForIt) {
    ASSERT_EQ(Run("CREATE TABLE q (id INTEGER, s SMALLINT, m DECIMAL(5,4), n DECIMAL(12,3))"), "");
    ASSERT_EQ(Run("INSERT INTO q VALUES (1, 1, 1.2345, 123456.789), (2, 32767, 0.0001, -999999999.999)"), "");
    EXPECT_EQ(
        Query("SELECT id, s / 10000000, s / m, m / n, n / m FROM q ORDER BY id"),
        (ExpressionRows{{"1", "0.0000001000000000", "0.810045", "0.00000999945009099", "100005.499392467"},
                        {"2", "0.0032767000000000", "327670000.000000", "-0.00000000000010000",
                         "-9999999999990.000000000"}}));
}

// LIKE matches a value as it is stored: the trailing blanks of CHAR(5) 'ab   ' are characters of it.
TEST_F(EngineStoreExpressions, LikeMatchesTrailingBlanksOfTheValue) {
    ASSERT_EQ(Run("CREATE TABLE lk (id INTEGER, c CHAR(5), v VARCHAR(5))"), "");
    ASSERT_EQ(Run("INSERT INTO lk VALUES (1, 'ab   ', 'ab   '), (2, 'ab', 'ab')"), "");
    struct LikeCase {
        const char* condition;
        const char* ids;
    };
    const LikeCase cases[] = {
        {"c LIKE 'ab'", "2"},    {"v LIKE 'ab'", "2"},     {"c LIKE 'ab%'", "12"},  {"c LIKE 'ab___'", "1"},
        {"v LIKE 'ab   '", "1"}, {"c NOT LIKE 'ab'", "1"}, {"v LIKE 'a_   '", "1"}, {"'ab  ' LIKE 'ab'", ""},
    };
    for (const LikeCase& c : cases) {
        EXPECT_EQ(IdsWhere("lk", c.condition), c.ids) << c.condition;
    }
}

// A negated value is signed: a count, a literal's unsigned type through NULLIF or CASE.
TEST_F(EngineStoreExpressions, NegationTakesValuesTypedUnsigned) {
    Fill();
    EXPECT_EQ(Query("SELECT -COUNT(s), -COUNT(*), -COUNT(DISTINCT i) FROM x"),
              (ExpressionRows{{"-4", "-5", "-2"}}));
    EXPECT_EQ(
        Query("SELECT id, - NULLIF(2, id), - CASE 97 WHEN 46 THEN 33 END, - CASE id WHEN 1 THEN 33 END, "
              "-(s + 0) FROM x WHERE id < 3 ORDER BY id"),
        (ExpressionRows{{"1", "-2", "<NULL>", "-33", "-2"}, {"2", "<NULL>", "<NULL>", "<NULL>", "<NULL>"}}));
}

// ROUND and TRUNCATE of a finite DOUBLE stay finite; exact ones cut whole numbers too, and a result
// with more digits than its type is refused rather than delivered longer.
TEST_F(EngineStoreExpressions, RoundingGivesFiniteValuesWithinTheirType) {
    ASSERT_EQ(Run("CREATE TABLE rd (d DOUBLE, z DECIMAL(10,0), big DECIMAL(38,0), e DECIMAL(38,37))"), "");
    ASSERT_EQ(Run("INSERT INTO rd VALUES (1.5, 1299, 99999999999999999999999999999999999999, 9.5)"), "");
    EXPECT_EQ(QueryDoubles("SELECT {fn ROUND(d, 400)}, {fn ROUND(d * 1e299, 15)}, {fn TRUNCATE(d, 400)}, "
                           "{fn ROUND(d, -400)}, {fn TRUNCATE(-d, -400)} FROM rd"),
              (std::vector<double>{1.5, 1.5e299, 1.5, 0.0, -0.0}));
    // Rounded up past the largest double.
    EXPECT_EQ(Run("SELECT {fn ROUND(d * 1.1e308, -308)} FROM rd"), "22003");
    EXPECT_EQ(Query("SELECT {fn TRUNCATE(z, -2)}, {fn TRUNCATE(-z, -2)}, {fn TRUNCATE(z, -5)}, "
                    "{fn ROUND(z, -2)}, {fn TRUNCATE(big, -37)}, 1 * 2.5, e * e FROM rd"),
              (ExpressionRows{{"1200", "-1200", "0", "1300", "90000000000000000000000000000000000000", "2.5",
                               "90.25000000000000000000000000000000000"}}));
    EXPECT_EQ(Run("SELECT {fn ROUND(big, -1)} FROM rd"), "22003");
    EXPECT_EQ(Run("SELECT {fn CEILING(big + 0.5)} FROM rd"), "22003");
    EXPECT_EQ(Run("SELECT e + big FROM rd"), "22003");
    EXPECT_EQ(Run("SELECT e * big FROM rd"), "22003");
    // A sum takes the widest precision at its operand's scale; one past that is refused too.
    ASSERT_EQ(Run("INSERT INTO rd VALUES (1.5, 1299, 99999999999999999999999999999999999999, 9.5)"), "");
    EXPECT_EQ(Scalar("SELECT SUM(z) FROM rd"), "2598");
    EXPECT_EQ(Run("SELECT SUM(big) FROM rd"), "22003");
    EXPECT_EQ(Run("SELECT SUM(e) FROM rd"), "22003");
}

// Exact values compare exactly across the widest whole and fraction digits, in a list or a subquery too.
TEST_F(EngineStoreExpressions, ExactComparisonsSpanEveryScale) {
    ASSERT_EQ(Run("CREATE TABLE cx (id INTEGER, big DECIMAL(38,0), f DECIMAL(38,37))"), "");
    ASSERT_EQ(Run("INSERT INTO cx VALUES (1, 99999999999999999999999999999999999999, "
                  "9.9999999999999999999999999999999999999)"),
              "");
    ASSERT_EQ(Run("INSERT INTO cx VALUES (2, 1, 1.0000000000000000000000000000000000001)"), "");
    ASSERT_EQ(Run("INSERT INTO cx VALUES (3, -1, -1)"), "");
    EXPECT_EQ(
        Query("SELECT id, CASE WHEN big > f THEN 1 ELSE 0 END, CASE WHEN f = big THEN 1 ELSE 0 END, "
              "CASE WHEN f IN (big, 3) THEN 1 ELSE 0 END, CASE WHEN big IN (f) THEN 1 ELSE 0 END "
              "FROM cx ORDER BY id"),
        (ExpressionRows{{"1", "1", "0", "0", "0"}, {"2", "0", "0", "0", "0"}, {"3", "0", "1", "1", "1"}}));
    EXPECT_EQ(Query("SELECT id FROM cx WHERE f IN (SELECT big FROM cx) ORDER BY id"),
              (ExpressionRows{{"3"}}));
    EXPECT_EQ(Query("SELECT id FROM cx WHERE big = ANY (SELECT f FROM cx) ORDER BY id"),
              (ExpressionRows{{"3"}}));
    EXPECT_EQ(Query("SELECT id FROM cx WHERE f < ALL (SELECT big FROM cx WHERE id < 3) ORDER BY id"),
              (ExpressionRows{{"3"}}));
}

// SIGN of an exact value of fraction digits only is still -1, 0 or 1, the widest scale included.
TEST_F(EngineStoreExpressions, SignOfAFractionIsAWholeNumber) {
    ASSERT_EQ(Run("CREATE TABLE sg (id INTEGER, f DECIMAL(3,3), w DECIMAL(38,38))"), "");
    ASSERT_EQ(Run("INSERT INTO sg VALUES (1, -0.5, -0.00000000000000000000000000000000000001)"), "");
    ASSERT_EQ(Run("INSERT INTO sg VALUES (2, 0.999, 0.5)"), "");
    ASSERT_EQ(Run("INSERT INTO sg VALUES (3, 0, 0)"), "");
    EXPECT_EQ(Query("SELECT {fn SIGN(f)}, {fn SIGN(w)}, {fn SIGN(f * f)}, {fn SIGN(-f)} FROM sg ORDER BY id"),
              (ExpressionRows{{"-1", "-1", "1", "1"}, {"1", "1", "1", "-1"}, {"0", "0", "0", "0"}}));
}

// A marker outside an aggregate of a grouped query is one value for every group.
TEST_F(EngineStoreExpressions, GroupedQueriesTakeParametersOutsideAggregates) {
    Fill();
    const SQLINTEGER floor = 5;
    const SQLINTEGER step = 100;
    EXPECT_EQ(ExecuteWithExpressionParameters(
                  m_connection, "SELECT i, SUM(s) + ? FROM x GROUP BY i HAVING SUM(s) > ? ORDER BY i",
                  {{SQL_C_SLONG, SQL_INTEGER, 0, 0, &step, 0}, {SQL_C_SLONG, SQL_INTEGER, 0, 0, &floor, 0}}),
              (ExpressionRows{{"5", "112"}}));
}

// The SQL-92 forms read the statement's one clock reading, as the escapes do.
TEST_F(EngineStoreExpressions, Sql92DatetimeValueFunctionsAreTheEscapes) {
    Fill();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM x WHERE CURRENT_DATE = {fn CURDATE()} AND CURRENT_TIME = "
                    "{fn CURTIME()} AND CURRENT_TIMESTAMP = {fn NOW()} AND CURRENT_TIMESTAMP(3) = "
                    "{fn CURRENT_TIMESTAMP(3)} AND current_date = {fn CURRENT_DATE()}"),
              (ExpressionRows{{"5"}}));
    ExpectDescribedExpressionColumns(
        m_connection, " FROM x",
        {{"CURRENT_DATE", SQL_TYPE_DATE, 10, 0, SQL_NULLABLE_UNKNOWN},
         {"CURRENT_TIMESTAMP", SQL_TYPE_TIMESTAMP, 26, 6, SQL_NULLABLE_UNKNOWN}});
}

// A connection made through the wide entry points, as a wide application (pyodbc) makes one: the
// character literals of its statements are wide.
class WideConnection {
public:
    WideConnection() {
        EndToEnd::PrivateOdbcFolder();
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        std::u16string text = u"DRIVER={OrvexSpark};HOST=127.0.0.1;PORT=0;AuthMech=0;ThriftTransport=0;";
        m_connected =
            SQL_SUCCEEDED(SQLDriverConnectW(m_dbc, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS,
                                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }
    ~WideConnection() {
        if (m_connected) {
            SQLDisconnect(m_dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    WideConnection(const WideConnection&) = delete;
    WideConnection& operator=(const WideConnection&) = delete;

    bool Connected() const { return m_connected; }

    // The cells of a one-row statement run with SQLExecDirectW, each read as SQL_C_WCHAR.
    std::vector<std::u16string> Row(const std::u16string& sql) {
        SQLHSTMT statement = SQL_NULL_HANDLE;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement);
        std::u16string text = sql;
        std::vector<std::u16string> cells;
        const SQLRETURN rc = SQLExecDirectW(statement, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS);
        EXPECT_TRUE(SQL_SUCCEEDED(rc)) << EndToEnd::Diagnostics(SQL_HANDLE_STMT, statement);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(statement))) {
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                char16_t cell[64] = {};
                SQLLEN indicator = 0;
                SQLGetData(statement, column, SQL_C_WCHAR, cell, sizeof cell, &indicator);
                cells.emplace_back(cell);
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return cells;
    }

private:
    SQLHENV m_env = SQL_NULL_HANDLE;
    SQLHDBC m_dbc = SQL_NULL_HANDLE;
    bool m_connected = false;
};

// The string functions of a wide statement count and cut characters as those of a narrow one: a
// character outside the BMP is one character, never half of one.
TEST_F(EngineStoreExpressions, WideCallsCountCharactersAsNarrowCallsDo) {
    Fill();
    const std::u16string functions =
        u"{fn LENGTH('\U0001F600x\U0001F600')}, {fn LEFT('\U0001F600x', 1)}, {fn RIGHT('x\U0001F600', 1)}, "
        u"{fn SUBSTRING('\U0001F600\U0001F600x', 2, 2)}, {fn LOCATE('x', '\U0001F600\U0001F600x')}, "
        u"{fn LOCATE('', 'abc')}, {fn INSERT('\U0001F600\U0001F600', 2, 1, '-')}";
    WideConnection wide;
    ASSERT_TRUE(wide.Connected());
    wide.Row(u"CREATE TABLE one (id INTEGER)");
    wide.Row(u"INSERT INTO one VALUES (1)");
    EXPECT_EQ(wide.Row(u"SELECT " + functions + u" FROM one"),
              (std::vector<std::u16string>{u"3", u"\U0001F600", u"\U0001F600", u"\U0001F600x", u"3", u"1",
                                           u"\U0001F600-"}));
    const std::string face = "\xF0\x9F\x98\x80";
    EXPECT_EQ(Query("SELECT {fn LENGTH('" + face + "x" + face + "')}, {fn LEFT('" + face +
                    "x', 1)}, {fn LOCATE('', "
                    "'abc')} FROM x WHERE id = 1"),
              (ExpressionRows{{"3", face, "1"}}));
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
