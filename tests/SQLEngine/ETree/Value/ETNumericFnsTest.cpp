#include "SQLEngine/ETree/Value/ETNumericFns.h"

#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ScalarFnTestSupport.h"
#include "tests/SQLEngine/ETree/Value/SqliteReference.h"

namespace Orvex::SQLEngine {
namespace {

using Support::TDWExactNumericType;
using namespace Testing;

FnArg Int(int32_t value) {
    return Fixed(SQL_INTEGER, value);
}
FnArg BigInt(int64_t value) {
    return Fixed(SQL_BIGINT, value);
}
FnArg Double(double value) {
    return Fixed(SQL_DOUBLE, value);
}
FnArg Decimal(const char* text, int16_t precision, int16_t scale) {
    const TDWExactNumericType value(text, true);
    FnArg arg = Fixed(SQL_DECIMAL, value);
    arg.length = static_cast<uint64_t>(precision);
    arg.precision = precision;
    arg.scale = scale;
    return arg;
}

std::string DecimalText(FnCall& call) {
    return call.Fixed<TDWExactNumericType>().ToString(true);
}

TEST(ETNumericFns, IntegerFunctionsComputeExactly) {
    struct Case {
        const char* name;
        int32_t id;
        std::vector<FnArg> args;
        int64_t expected;
    };
    const int64_t bigOdd = (int64_t{1} << 53) + 1;
    const Case cases[] = {
        {"ABS", FN_ABS, {Int(-5)}, 5},
        {"MOD negative dividend", FN_MOD, {Int(-7), Int(3)}, -1},
        {"MOD negative divisor", FN_MOD, {Int(7), Int(-3)}, 1},
        {"MOD minimum by -1", FN_MOD, {Int(INT32_MIN), Int(-1)}, 0},
        {"MOD 64-bit minimum by -1", FN_MOD, {BigInt(INT64_MIN), BigInt(-1)}, 0},
        {"ROUND down", FN_ROUND, {Int(1234), Int(-2)}, 1200},
        {"ROUND half up", FN_ROUND, {Int(1250), Int(-2)}, 1300},
        {"ROUND negative half away from zero", FN_ROUND, {Int(-1250), Int(-2)}, -1300},
        {"ROUND negative below half", FN_ROUND, {Int(-1249), Int(-2)}, -1200},
        {"ROUND negative to tens", FN_ROUND, {Int(-15), Int(-1)}, -20},
        {"ROUND positive places", FN_ROUND, {Int(17), Int(3)}, 17},
        {"ROUND far left", FN_ROUND, {Int(INT32_MAX), Int(-40)}, 0},
        {"TRUNCATE toward zero", FN_TRUNCATE, {Int(-1299), Int(-2)}, -1200},
        {"TRUNCATE most negative places", FN_TRUNCATE, {Int(5), Int(INT32_MIN)}, 0},
        {"CEILING", FN_CEILING, {Int(2)}, 2},
        {"SIGN", FN_SIGN, {Int(-3)}, -1},
        // A trip through double would lose the last digit of these.
        {"FLOOR beyond 2^53", FN_FLOOR, {BigInt(bigOdd)}, bigOdd},
        {"ROUND beyond 2^53", FN_ROUND, {BigInt(bigOdd), Int(0)}, bigOdd},
        {"ROUND 64-bit", FN_ROUND, {BigInt(9223372036854775796), Int(-1)}, 9223372036854775800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FnCall call(c.id, c.args);
        if (c.args[0].sqlType == SQL_BIGINT) {
            EXPECT_EQ(call.Fixed<int64_t>(), c.expected);
        } else {
            EXPECT_EQ(call.Fixed<int32_t>(), c.expected);
        }
    }
}

TEST(ETNumericFns, ResultsOutsideTheTypeRaiseRangeErrors) {
    const std::vector<std::pair<const char*, std::vector<FnArg>>> absCases = {
        {"ABS", {Int(INT32_MIN)}},
        {"ABS", {Fixed(SQL_TINYINT, int8_t{-128})}},
        {"ABS", {BigInt(INT64_MIN)}},
    };
    for (const auto& [name, args] : absCases) {
        FnCall call(FN_ABS, args);
        ExpectSqlError([&] { call.Run(); }, SESqlErrorId::ScalarFnRangeError, {"ABS"});
    }
    FnCall round(FN_ROUND, {Int(2147483647), Int(-1)});
    ExpectSqlError([&] { round.Run(); }, SESqlErrorId::ScalarFnRangeError, {"ROUND"});
    FnCall tinyRound(FN_ROUND, {Fixed(SQL_TINYINT, int8_t{127}), Int(-1)});
    ExpectSqlError([&] { tinyRound.Run(); }, SESqlErrorId::ScalarFnRangeError, {"ROUND"});
    FnCall lowest(FN_ROUND, {BigInt(INT64_MIN), Int(-1)});
    ExpectSqlError([&] { lowest.Run(); }, SESqlErrorId::ScalarFnRangeError, {"ROUND"});
    FnCall truncate(FN_TRUNCATE, {Fixed(SQL_SMALLINT, int16_t{-32768}), Int(-1)});
    EXPECT_EQ(truncate.Fixed<int16_t>(), -32760);
}

TEST(ETNumericFns, UnsignedValuesStayUnsigned) {
    const uint64_t large = std::numeric_limits<uint64_t>::max() - 5;
    FnCall sign(FN_SIGN, {Fixed(SQL_BIGINT, large, true)});
    EXPECT_EQ(sign.Fixed<uint64_t>(), 1u);
    FnCall abs(FN_ABS, {Fixed(SQL_BIGINT, large, true)});
    EXPECT_EQ(abs.Fixed<uint64_t>(), large);
    FnCall round(FN_ROUND, {Fixed(SQL_BIGINT, large, true), Int(-1)});
    EXPECT_EQ(round.Fixed<uint64_t>(), 18446744073709551610U);
    FnCall beyond(FN_ROUND, {Fixed(SQL_BIGINT, std::numeric_limits<uint64_t>::max(), true), Int(-1)});
    ExpectSqlError([&] { beyond.Run(); }, SESqlErrorId::ScalarFnRangeError, {"ROUND"});
    FnCall mod(FN_MOD,
               {Fixed(SQL_INTEGER, uint32_t{4000000000U}, true), Fixed(SQL_INTEGER, uint32_t{7}, true)});
    EXPECT_EQ(mod.Fixed<uint32_t>(), 4000000000U % 7);
}

TEST(ETNumericFns, DoubleFunctionsFollowTheirRules) {
    struct Case {
        const char* name;
        int32_t id;
        std::vector<FnArg> args;
        double expected;
    };
    const Case cases[] = {
        {"ROUND half", FN_ROUND, {Double(2.5), Int(0)}, 3},
        {"ROUND negative half", FN_ROUND, {Double(-2.5), Int(0)}, -3},
        {"ROUND places", FN_ROUND, {Double(1.2345), Int(2)}, 1.23},
        {"ROUND negative places", FN_ROUND, {Double(-25), Int(-1)}, -30},
        {"ROUND carries through nines", FN_ROUND, {Double(-9.995), Int(2)}, -10},
        {"ROUND below half of the first place", FN_ROUND, {Double(0.0004), Int(3)}, 0},
        {"ROUND a half at the first place", FN_ROUND, {Double(0.0005), Int(3)}, 0.001},
        // Where a double holds no fraction there is nothing to round, and a fraction finer than the
        // places is kept whole.
        {"ROUND above 2^52", FN_ROUND, {Double(4503599627370495.5), Int(0)}, 4503599627370496},
        {"ROUND keeps finer digits", FN_ROUND, {Double(4503599627370495.5), Int(1)}, 4503599627370495.5},
        {"TRUNCATE", FN_TRUNCATE, {Double(-1.299), Int(2)}, -1.29},
        {"CEILING", FN_CEILING, {Double(-1.5)}, -1},
        {"FLOOR", FN_FLOOR, {Double(-1.5)}, -2},
        {"SIGN NaN", FN_SIGN, {Double(std::nan(""))}, -1},
        {"SIGN negative zero", FN_SIGN, {Double(-0.0)}, 0},
        {"POWER", FN_POWER, {Double(2), Double(-2)}, 0.25},
        {"POWER root", FN_POWER, {Double(4), Double(0.5)}, 2},
        {"POWER of a negative base", FN_POWER, {Double(-2), Double(3)}, -8},
        {"PI", FN_PI, {}, 3.141592653589793},
        {"MOD", FN_MOD, {Double(7.5), Double(-2)}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FnCall call(c.id, c.args);
        EXPECT_DOUBLE_EQ(call.Fixed<double>(), c.expected);
    }
}

TEST(ETNumericFns, DomainAndDivisorErrors) {
    const std::vector<std::tuple<int32_t, std::vector<FnArg>, const char*>> domain = {
        {FN_ACOS, {Double(1.0000001)}, "ACOS"},
        {FN_ASIN, {Double(-2)}, "ASIN"},
        {FN_ATAN2, {Double(0), Double(0)}, "ATAN2"},
        {FN_COT, {Double(0)}, "COT"},
        {FN_LOG, {Double(0)}, "LOG"},
        {FN_LOG10, {Double(-1)}, "LOG10"},
        {FN_SQRT, {Double(-1)}, "SQRT"},
        {FN_POWER, {Double(0), Double(-1)}, "POWER"},
        {FN_POWER, {Double(-8), Double(0.5)}, "POWER"},
    };
    for (const auto& [id, args, name] : domain) {
        SCOPED_TRACE(name);
        FnCall call(id, args);
        ExpectSqlError([&] { call.Run(); }, SESqlErrorId::ScalarFnDomainError, {name});
    }
    // Overflows of either sign, of finite arguments, have no value.
    for (const double base : {10.0, -10.0}) {
        FnCall power(FN_POWER, {Double(base), Double(401)});
        ExpectSqlError([&] { power.Run(); }, SESqlErrorId::ScalarFnRangeError, {"POWER"});
    }
    FnCall exp(FN_EXP, {Double(1000)});
    ExpectSqlError([&] { exp.Run(); }, SESqlErrorId::ScalarFnRangeError, {"EXP"});

    for (const FnArg& zero : {Int(0), Double(0), Decimal("0.00", 5, 2), Fixed(SQL_TINYINT, int8_t{0})}) {
        FnArg dividend = zero;
        FnCall mod(FN_MOD, {dividend, zero});
        ExpectSqlError([&] { mod.Run(); }, SESqlErrorId::DivisionByZero);
    }
    // The NULL test comes first.
    FnCall nullDivisor(FN_MOD, {Int(5), Null(SQL_INTEGER)});
    EXPECT_FALSE(nullDivisor.Run());
}

TEST(ETNumericFns, ExactNumbers) {
    FnCall round(FN_ROUND, {Decimal("-2.5", 5, 1), Int(0)});
    EXPECT_EQ(DecimalText(round), "-3");
    FnCall keep(FN_TRUNCATE, {Decimal("12.345", 5, 3), Int(5)});
    EXPECT_EQ(DecimalText(keep), "12.345");
    FnCall cut(FN_TRUNCATE, {Decimal("12.345", 5, 3), Int(1)});
    EXPECT_EQ(DecimalText(cut), "12.3");
    FnCall ceiling(FN_CEILING, {Decimal("1.25", 5, 2)});
    EXPECT_EQ(DecimalText(ceiling), "2");
    FnCall floor(FN_FLOOR, {Decimal("-1.5", 5, 1)});
    EXPECT_EQ(DecimalText(floor), "-2");
    FnCall abs(FN_ABS, {Decimal("-7.25", 5, 2)});
    EXPECT_EQ(DecimalText(abs), "7.25");
    FnCall sign(FN_SIGN, {Decimal("-0.01", 5, 2)});
    EXPECT_EQ(DecimalText(sign), "-1");
    FnCall mod(FN_MOD, {Decimal("-7.5", 5, 1), Decimal("2", 5, 0)});
    EXPECT_EQ(DecimalText(mod), "-1.5");
}

// Halves go away from zero at the digits the value is written with, as SQLite rounds: 2.675, 1.005 and
// 0.285 are halves, though their doubles lie just below them.
TEST(ETNumericFns, RoundAgreesWithSqlite) {
    SqliteReference sqlite;
    const double values[] = {
        2.5,   -2.5,  0.5,   -0.5, -0.75,  2.675, -2.675, 1.005,   0.285,   5.015,
        -1.15, 0.125, 9.995, 99.5, -999.5, 0.049, 1e300,  -0.0004, 123.456, 2.2250738585072014e-308};
    for (const double x : values) {
        for (const int32_t places : {0, 1, 2, 3}) {
            char text[64];
            std::snprintf(text, sizeof text, "round(%.17g, %d)", x, places);
            SCOPED_TRACE(text);
            FnCall call(FN_ROUND, {Double(x), Int(places)});
            EXPECT_EQ(call.Fixed<double>(), sqlite.Double(text));
        }
    }
}

// A REAL rounds at the digits it is written with as a REAL, and gives the REAL nearest the result.
TEST(ETNumericFns, RoundOfRealRoundsItsOwnDigits) {
    const struct {
        float x;
        int32_t places;
        float expected;
    } cases[] = {
        {-0.75F, 1, -0.8F}, {2.675F, 2, 2.68F}, {-2.5F, 0, -3.0F}, {0.1F, 1, 0.1F}, {-15.0F, -1, -20.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        FnCall call(FN_ROUND, {Fixed(SQL_REAL, c.x), Int(c.places)});
        EXPECT_EQ(call.Fixed<float>(), c.expected);
    }
}

TEST(ETNumericFns, NullArgumentsGiveNull) {
    for (int32_t id : {FN_ABS, FN_CEILING, FN_SIGN, FN_SQRT}) {
        FnCall call(id, {Null(SQL_DOUBLE)});
        EXPECT_FALSE(call.Run());
    }
    FnCall power(FN_POWER, {Null(SQL_DOUBLE), Double(2)});
    EXPECT_FALSE(power.Run());
    // Every argument is evaluated even after a NULL one.
    EXPECT_EQ(power.Value(1).m_retrievals, 1);
}

TEST(ETNumericFns, AgreeWithSqlite) {
    SqliteReference sqlite;
    const double values[] = {-7.25, -1.5, -0.5, 0.25, 0.5, 0.75, 1, 2.5, 10, 12.5};
    struct Fn {
        int32_t id;
        const char* sqlite;
        bool positiveOnly;
        bool unitOnly;
    };
    const Fn fns[] = {
        {FN_ABS, "abs", false, false},         {FN_CEILING, "ceiling", false, false},
        {FN_FLOOR, "floor", false, false},     {FN_ACOS, "acos", false, true},
        {FN_ASIN, "asin", false, true},        {FN_ATAN, "atan", false, false},
        {FN_COS, "cos", false, false},         {FN_SIN, "sin", false, false},
        {FN_TAN, "tan", false, false},         {FN_EXP, "exp", false, false},
        {FN_LOG, "ln", true, false},           {FN_LOG10, "log10", true, false},
        {FN_SQRT, "sqrt", true, false},        {FN_DEGREES, "degrees", false, false},
        {FN_RADIANS, "radians", false, false}, {FN_SIGN, "sign", false, false},
    };
    for (const Fn& fn : fns) {
        for (double x : values) {
            if ((fn.positiveOnly && x <= 0) || (fn.unitOnly && std::fabs(x) > 1)) {
                continue;
            }
            const std::string text = std::to_string(x);
            SCOPED_TRACE(std::string(fn.sqlite) + "(" + text + ")");
            FnCall call(fn.id, {Double(x)});
            const double expected = sqlite.Double(std::string(fn.sqlite) + "(" + text + ")");
            EXPECT_NEAR(call.Fixed<double>(), expected, std::max(1e-12, std::fabs(expected) * 1e-14));
        }
    }
    for (double x : values) {
        for (double y : {-3.0, 2.0, 0.5}) {
            const std::string args = std::to_string(x) + ", " + std::to_string(y);
            SCOPED_TRACE(args);
            FnCall mod(FN_MOD, {Double(x), Double(y)});
            EXPECT_NEAR(mod.Fixed<double>(), sqlite.Double("mod(" + args + ")"), 1e-12);
            FnCall atan2(FN_ATAN2, {Double(x), Double(y)});
            EXPECT_NEAR(atan2.Fixed<double>(), sqlite.Double("atan2(" + args + ")"), 1e-12);
        }
        for (double n : {-3.0, 0.0, 2.0, 5.0, 0.5, -1.25}) {
            // A negative base has no real power of a fraction.
            if (x < 0 && std::trunc(n) != n) {
                continue;
            }
            FnCall power(FN_POWER, {Double(x), Double(n)});
            const double expected =
                sqlite.Double("power(" + std::to_string(x) + ", " + std::to_string(n) + ")");
            EXPECT_NEAR(power.Fixed<double>(), expected, std::fabs(expected) * 1e-14);
        }
    }
    for (int32_t a : {-7, 7, 0, 12345}) {
        for (int32_t b : {3, -3, 1}) {
            FnCall mod(FN_MOD, {Int(a), Int(b)});
            EXPECT_EQ(mod.Fixed<int32_t>(),
                      static_cast<int32_t>(
                          sqlite.Double("mod(" + std::to_string(a) + ", " + std::to_string(b) + ")")));
        }
    }
}

TEST(ETNumericFns, RandDrawsFromTheThreadsGenerator) {
    FnCall seeded(FN_RAND1, {Int(1)});
    EXPECT_DOUBLE_EQ(seeded.Fixed<double>(), 41 / 32767.0);
    EXPECT_DOUBLE_EQ(seeded.Fixed<double>(), 41 / 32767.0);
    // The seeded draw leaves the generator where RAND() continues: the second draw after seed 1.
    FnCall unseeded(FN_RAND0, {});
    EXPECT_DOUBLE_EQ(unseeded.Fixed<double>(), 18467 / 32767.0);
    EXPECT_DOUBLE_EQ(unseeded.Fixed<double>(), 18467 / 32767.0);
    unseeded.Node().Open();
    EXPECT_DOUBLE_EQ(unseeded.Fixed<double>(), 6334 / 32767.0);
}

}  // namespace
}  // namespace Orvex::SQLEngine
