// Numbers at the edges of their types through the unixODBC Driver Manager: exact results stay within
// the type they are described with (rounded half away from zero to its scale, 22003 when the whole
// digits do not fit), DOUBLE results are finite or 22003, and an application that sizes its buffer from
// the described column size reads every value whole. Exact figures are Python's decimal at the described
// scale.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

// A statement's first cell, or its SQLSTATE.
struct LimitCase {
    const char* sql;
    const char* expected;
};

class EngineStoreNumericLimits : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_connection.Connected()) << m_connection.Error();
        for (const char* sql :
             {"CREATE TABLE n (id INTEGER, d DOUBLE, m DECIMAL(10,3), f DECIMAL(38,37), w DECIMAL(38,0), "
              "a DECIMAL(38,10), h DECIMAL(38,29), e DECIMAL(18,0), i INTEGER, s SMALLINT, b BIGINT)",
              "INSERT INTO n VALUES (1, 1e300, 1.5, 9.9999999999999999999999999999999999999, "
              "99999999999999999999999999999999999999, 9999999999999999999999999999.9999999999, "
              "1.5, 999999999999999999, -2147483648, -32768, -9223372036854775808)",
              "INSERT INTO n VALUES (2, -1e300, 2.5, 1.5, 1, -9999999999999999999999999999.9999999999, "
              "2.5, -999999999999999999, 5, 5, 5)",
              "CREATE TABLE g (d DOUBLE, a DECIMAL(38,10))",
              "INSERT INTO g VALUES (1e308, 9999999999999999999999999999.9999999999), (1e308, "
              "-9999999999999999999999999999.9999999999), (1e300, 0.0000000001), (-1e300, 0), (0, 1.5), "
              "(0, -1.5)"}) {
            ASSERT_EQ(Run(sql, nullptr), "") << sql;
        }
    }

    // Runs sql and reads the first row's first cell into a buffer of the described column size (and
    // room for a sign, a point and the terminator; a double's shortest text may have more digits than
    // its precision): the cell, "NULL", or the SQLSTATE of a failure. A value longer than its column
    // size comes back as "longer than its column", one read with a warning as that warning's state.
    std::string Run(const std::string& sql, SQLULEN* out_size) {
        DriverManagerStatement statement(m_connection);
        std::string text = sql;
        SQLRETURN rc = SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc)) {
            return statement.Error().substr(0, 5);
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement.Handle(), &columns);
        if (columns == 0) {
            return std::string();
        }
        SQLULEN size = 0;
        SQLSMALLINT type = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        SQLDescribeCol(statement.Handle(), 1, nullptr, 0, nullptr, &type, &size, &digits, &nullable);
        if (out_size != nullptr) {
            *out_size = size;
        }
        rc = SQLFetch(statement.Handle());
        if (!SQL_SUCCEEDED(rc)) {
            return statement.Error().substr(0, 5);
        }
        std::vector<char> cell(type == SQL_DOUBLE ? 32 : size + 3, '\0');
        SQLLEN indicator = 0;
        rc = SQLGetData(statement.Handle(), 1, SQL_C_CHAR, cell.data(), static_cast<SQLLEN>(cell.size()),
                        &indicator);
        if (!SQL_SUCCEEDED(rc)) {
            return statement.Error().substr(0, 5);
        }
        if (indicator == SQL_NULL_DATA) {
            return "NULL";
        }
        if (indicator >= static_cast<SQLLEN>(cell.size())) {
            return "longer than its column";
        }
        if (rc == SQL_SUCCESS_WITH_INFO) {
            return statement.Error().substr(0, 5);
        }
        return std::string(cell.data());
    }

    // The four deviations of a group of DOUBLE values, each as the exact double it is (hexadecimal), or
    // the SQLSTATE it failed with, or "NULL".
    std::vector<std::string> Deviations(const std::string& values) {
        Run("CREATE TABLE dv (d DOUBLE)", nullptr);
        Run("DELETE FROM dv", nullptr);
        std::string rest = values;
        for (size_t comma = 0; comma != std::string::npos;) {
            comma = rest.find(',');
            Run("INSERT INTO dv VALUES (" + rest.substr(0, comma) + ")", nullptr);
            rest = comma == std::string::npos ? rest : rest.substr(comma + 1);
        }
        std::vector<std::string> figures;
        for (const char* function : {"STDDEV", "STDDEV_POP", "VAR", "VAR_POP"}) {
            DriverManagerStatement statement(m_connection);
            std::string sql = std::string("SELECT ") + function + "(d) FROM dv";
            SQLRETURN rc = SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
            if (SQL_SUCCEEDED(rc)) {
                rc = SQLFetch(statement.Handle());
            }
            double value = 0;
            SQLLEN indicator = 0;
            if (SQL_SUCCEEDED(rc)) {
                rc = SQLGetData(statement.Handle(), 1, SQL_C_DOUBLE, &value, 0, &indicator);
            }
            if (!SQL_SUCCEEDED(rc)) {
                figures.push_back(statement.Error().substr(0, 5));
                continue;
            }
            char text[64];
            std::snprintf(text, sizeof text, "%a", value);
            figures.emplace_back(indicator == SQL_NULL_DATA ? "NULL" : text);
        }
        return figures;
    }

    void Expect(const std::vector<LimitCase>& cases) {
        for (const LimitCase& c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_EQ(Run(c.sql, nullptr), c.expected);
        }
    }

    static constexpr int kNoPort = 0;
    DriverManagerConnection m_connection{kNoPort, ""};
};

// A rounding to places coarser than the value leaves a plain zero, however many places: never a zero
// per place, which outgrew the column an application sized its buffer by.
TEST_F(EngineStoreNumericLimits, ExactRoundingToCoarsePlacesFitsItsColumn) {
    Expect({{"SELECT {fn ROUND(1.5, -2)} FROM n WHERE id = 1", "0"},
            {"SELECT {fn ROUND(m, -20)} FROM n WHERE id = 1", "0"},
            {"SELECT {fn ROUND(m, -105)} FROM n WHERE id = 1", "0"},
            {"SELECT {fn ROUND(-m, -1)} FROM n WHERE id = 1", "0"},
            {"SELECT {fn ROUND(m * 1000, -3)} FROM n WHERE id = 1", "2000"},
            {"SELECT {fn ROUND(m, 1)} FROM n WHERE id = 2", "2.5"}});
}

// CEILING, FLOOR and ROUND to whole places give whole numbers, described without fraction digits, so
// a value one whole digit past the operand's still fits.
TEST_F(EngineStoreNumericLimits, WholeRoundingsFitTheirWholeDigits) {
    Expect({{"SELECT {fn CEILING(f)} FROM n WHERE id = 1", "10"},
            {"SELECT {fn FLOOR(f)} FROM n WHERE id = 1", "9"},
            {"SELECT {fn FLOOR(-f)} FROM n WHERE id = 1", "-10"},
            {"SELECT {fn ROUND(a, 0)} FROM n WHERE id = 1", "10000000000000000000000000000"},
            {"SELECT {fn ROUND(-a, 0)} FROM n WHERE id = 1", "-10000000000000000000000000000"},
            {"SELECT {fn ROUND(f, 2)} FROM n WHERE id = 1", "10.00"},
            {"SELECT {fn CEILING(w)} FROM n WHERE id = 1", "99999999999999999999999999999999999999"}});
}

// A DOUBLE that overflows is an error wherever it arises, and a finite answer of finite values is found
// however large the values summed on the way.
TEST_F(EngineStoreNumericLimits, DoubleOverflowIsAnErrorAndFiniteAnswersStayFinite) {
    Expect({{"SELECT d * d FROM n WHERE id = 1", "22003"},
            {"SELECT d * 1e10 FROM n WHERE id = 2", "22003"},
            {"SELECT d / 1e-10 FROM n WHERE id = 1", "22003"},
            {"SELECT d * 1e8 FROM n WHERE id = 1", "1e+308"},
            {"SELECT {fn EXP(1000)} FROM n WHERE id = 1", "22003"},
            {"SELECT {fn POWER(-1e300, 3)} FROM n WHERE id = 1", "22003"},
            {"SELECT COUNT(*) FROM n WHERE d * 1e10 > 1e300", "22003"},
            {"SELECT AVG(d) FROM g WHERE d > 1e307", "1e+308"},
            {"SELECT SUM(d) FROM g WHERE d > 1e307", "22003"},
            {"SELECT STDDEV_POP(d) FROM g WHERE d = 1e300 OR d = -1e300", "1e+300"},
            {"SELECT VAR_POP(d) FROM g WHERE d = 1e300 OR d = -1e300", "22003"},
            {"SELECT AVG(d) FROM g", "3.33333333333333e+307"}});
}

// Averages and deviations of exact values keep every digit down to the described scale, rounded there,
// and one whose whole digits the type cannot hold is refused rather than written longer. An average
// lies between its values, so it is described with the whole digits of its operand and the places the
// widest precision leaves beside them: DECIMAL(38,10) averages to 10 places, DECIMAL(38,0) to none.
TEST_F(EngineStoreNumericLimits, ExactAveragesAndDeviationsKeepTheirType) {
    Expect(
        {{"SELECT AVG(a) FROM g", "0"},
         {"SELECT AVG(a) FROM n WHERE id = 1", "9999999999999999999999999999.9999999999"},
         {"SELECT AVG(DISTINCT a) FROM n WHERE id = 1", "9999999999999999999999999999.9999999999"},
         {"SELECT AVG(v) FROM (SELECT a AS v FROM n WHERE id = 1 UNION ALL SELECT a FROM n WHERE id = 1) x",
          "9999999999999999999999999999.9999999999"},
         {"SELECT AVG(v) FROM (SELECT a AS v FROM n UNION ALL SELECT a FROM n WHERE id = 1) x",
          "3333333333333333333333333333.3333333333"},
         {"SELECT AVG(-a) FROM n WHERE id = 1", "-9999999999999999999999999999.9999999999"},
         {"SELECT AVG(w) FROM n", "50000000000000000000000000000000000000"},
         {"SELECT AVG(h) FROM n", "2.00000000000000000000000000000"},
         // 5000000000000000000000000000.74999999995 rounded.
         {"SELECT AVG(a) FROM g WHERE a > 1", "5000000000000000000000000000.7500000000"},
         {"SELECT VAR_POP(DISTINCT a) FROM n", "22003"},
         {"SELECT STDDEV_POP(DISTINCT a) FROM n", "22003"},
         {"SELECT STDDEV_POP(e) FROM n", "999999999999999999.00000000000"},
         {"SELECT STDDEV(e) FROM n", "1414213562373095047.38747516184"},
         {"SELECT STDDEV_POP(m) FROM n", "0.50000000000000"},
         {"SELECT STDDEV(DISTINCT m) FROM n", "0.70710678118655"},
         {"SELECT AVG(m * 1) FROM n", "2.00000000000000"},
         {"SELECT AVG(f) FROM n", "5.7500000000000000000000000000000000000"}});
}

// STDDEV, STDDEV_POP, VAR and VAR_POP of one group of DOUBLE values, each read as a double, or the
// SQLSTATE it failed with ("NULL" for NULL).
struct DeviationFigures {
    const char* values;
    // STDDEV, STDDEV_POP, VAR, VAR_POP.
    const char* expected[4];
};

// Deviations of values whose squares underflow a double are found as they are, not as 0: the figures
// are Python's, from the exact fractions of the doubles (statistics' own way), the square roots taken
// in decimal and rounded once to a double; they may differ from the store's in the last bit. Ordinary
// values keep the very bits they had, which the second table holds.
TEST_F(EngineStoreNumericLimits, DoubleDeviationsOfTinyValuesDoNotUnderflow) {
    const DeviationFigures tiny[] = {
        {"1e-200, -1e-200", {"1.414213562373095e-200", "1e-200", "0", "0"}},
        {"5e-324, -5e-324", {"5e-324", "5e-324", "0", "0"}},
        {"1e-160, 2e-160, 3e-160", {"1e-160", "8.164965809277261e-161", "1e-320", "6.665e-321"}},
        {"1e-300, 3e-300", {"1.4142135623730952e-300", "1e-300", "0", "0"}},
        {"1e-200, 1e-200, 1e-200", {"0", "0", "0", "0"}},
        {"2.2250738585072014e-308, -2.2250738585072014e-308, 1e-310",
         {"2.225081348882656e-308", "1.8167713136487413e-308", "0", "0"}},
        {"1e-170, -3e-171, 4e-170, 5e-324", {"1.9636275953788522e-170", "1.700551381170237e-170", "0", "0"}},
    };
    for (const DeviationFigures& group : tiny) {
        SCOPED_TRACE(group.values);
        const std::vector<std::string> got = Deviations(group.values);
        for (size_t f = 0; f < 4; ++f) {
            const double expected = std::strtod(group.expected[f], nullptr);
            const double value = std::strtod(got[f].c_str(), nullptr);
            EXPECT_LE(std::fabs(value - expected),
                      std::max(std::fabs(expected) * std::numeric_limits<double>::epsilon(),
                               std::numeric_limits<double>::denorm_min()))
                << "function " << f << ": " << got[f];
        }
    }
    const DeviationFigures ordinary[] = {
        {"1, 2, 3, 4", {"0x1.4a7e9cb8a3491p+0", "0x1.1e3779b97f4a8p+0", "0x1.aaaaaaaaaaaabp+0", "0x1.4p+0"}},
        {"0.1, 0.2, 0.3",
         {"0x1.9999999999998p-4", "0x1.4e6fdf33cf03p-4", "0x1.47ae147ae1478p-7", "0x1.b4e81b4e81b4bp-8"}},
        {"1e10, 10000000001, 10000000003",
         {"0x1.870be0647bf74p+0", "0x1.3f49bd296cd8ep+0", "0x1.2aaaa4p+1", "0x1.8e38daaaaaaabp+0"}},
        {"-5.5, 2.25, 0.001, 7",
         {"0x1.4c21f662c3766p+2", "0x1.1fa2a4b9acaf9p+2", "0x1.aee81b919d937p+4", "0x1.432e14ad362e9p+4"}},
        {"1e300, -1e300", {"0x1.0e4d50f99b211p+997", "0x1.7e43c8800759cp+996", "22003", "22003"}},
        {"3.14159", {"NULL", "0x0p+0", "NULL", "0x0p+0"}},
    };
    for (const DeviationFigures& group : ordinary) {
        SCOPED_TRACE(group.values);
        const std::vector<std::string> got = Deviations(group.values);
        for (size_t f = 0; f < 4; ++f) {
            EXPECT_EQ(got[f], group.expected[f]) << "function " << f;
        }
    }
}

// CASE, COALESCE, UNION and division round half away from zero to the described scale, and refuse a
// value whose whole digits do not fit it.
TEST_F(EngineStoreNumericLimits, ExactResultsRoundToTheirScale) {
    Expect({{"SELECT COALESCE(f, w) FROM n WHERE id = 1", "10.000000"},
            {"SELECT COALESCE(w, f) FROM n WHERE id = 1", "22003"},
            {"SELECT CASE WHEN id = 1 THEN f ELSE w END FROM n WHERE id = 1", "10.000000"},
            {"SELECT CASE id WHEN 2 THEN w ELSE f END FROM n WHERE id = 1", "10.000000"},
            {"SELECT f FROM n WHERE id = 2 UNION SELECT w FROM n WHERE id = 2 ORDER BY 1", "1.000000"},
            {"SELECT w FROM n WHERE id = 1 UNION ALL SELECT h FROM n WHERE id = 1", "22003"},
            {"SELECT f FROM n WHERE id = 1 UNION ALL SELECT m * 1000000000 FROM n WHERE id = 1",
             "10.00000000000"},
            {"SELECT 2.0 / 3 FROM n WHERE id = 1", "0.6666667"},
            {"SELECT -2.0 / 3 FROM n WHERE id = 1", "-0.666667"},
            {"SELECT AVG(m) FROM n WHERE id = 1 OR id = 2", "2.00000000000000"}});
}

// Negating an integer narrower than BIGINT widens it as subtracting it from 0 does; the BIGINT minimum
// has no negation either way.
TEST_F(EngineStoreNumericLimits, NegationAgreesWithSubtractionFromZero) {
    Expect({{"SELECT -i FROM n WHERE id = 1", "2147483648"},
            {"SELECT 0 - i FROM n WHERE id = 1", "2147483648"},
            {"SELECT -s FROM n WHERE id = 1", "32768"},
            {"SELECT -(-i) FROM n WHERE id = 1", "-2147483648"},
            {"SELECT -b FROM n WHERE id = 1", "22003"},
            {"SELECT 0 - b FROM n WHERE id = 1", "22003"}});
}

// POWER takes any numeric exponent, a column's as a literal's; a negative base only a whole one.
TEST_F(EngineStoreNumericLimits, PowerTakesFractionalExponents) {
    Expect({{"SELECT {fn POWER(4, 0.5)} FROM n WHERE id = 1", "2"},
            {"SELECT {fn POWER(m * 2, 0.5)} FROM n WHERE id = 1", "1.73205080756888"},
            {"SELECT {fn POWER(m, 2)} FROM n WHERE id = 1", "2.25"},
            {"SELECT {fn POWER(-8, 0.5)} FROM n WHERE id = 1", "22003"},
            {"SELECT {fn POWER(0, -1)} FROM n WHERE id = 1", "22003"}});
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
