#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/CNumericToNumCvt.h"
#include "tests/Support/TypedDataWrapper/Conversions/NumericConversionTestSupport.h"

namespace Orvex::Support::NumericTest {
namespace {

constexpr int32_t NUM_TO_NUM_CVT_ABOVE = CONV_RANGE_ABOVE_MAXIMUM;
constexpr int32_t NUM_TO_NUM_CVT_BELOW = CONV_RANGE_BELOW_MINIMUM;
constexpr int32_t NUM_TO_NUM_CVT_NO_SIDE = CONV_RANGE_UNKNOWN;
constexpr int32_t NUM_TO_NUM_CVT_FROM_NEGATIVE = CONV_TRUNCATED_FROM_NEGATIVE;
constexpr int32_t NUM_TO_NUM_CVT_FROM_POSITIVE = CONV_TRUNCATED_FROM_NON_NEGATIVE;

// SQL to SQL: the value lands in the cell, or the cell keeps its sentinel when nothing may be written.
template <class S, class T>
void ExpectSqlToSql(int16_t sourceType, int16_t targetType, S value, Outcome expected, T stored) {
    Cell source = MakeCell(sourceType);
    Cell target = MakeCell(targetType);
    source.Set(value);
    const T sentinel = static_cast<T>(42);
    target.Set(sentinel);
    NumToNumCvt<IntToIntRule<S, T>> converter;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), expected);
    EXPECT_EQ(target.Get<T>(), expected.code < 0 ? stored : sentinel);
    EXPECT_EQ(target.data->GetFullLength(), sizeof(T));
}

TEST(NumToNumCvt, IntegerNarrowingBetweenValuesStoresOnlyWhatFits) {
    ExpectSqlToSql<int32_t, int8_t>(SQL_INTEGER, SQL_TINYINT, 127, OK, 127);
    ExpectSqlToSql<int32_t, int8_t>(SQL_INTEGER, SQL_TINYINT, 128, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectSqlToSql<int32_t, int8_t>(SQL_INTEGER, SQL_TINYINT, -129, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectSqlToSql<int32_t, int8_t>(SQL_INTEGER, SQL_TINYINT, -128, OK, -128);
    ExpectSqlToSql<int64_t, uint32_t>(SQL_BIGINT, SQL_INTEGER, 4294967295LL, OK, 4294967295U);
    ExpectSqlToSql<int64_t, uint32_t>(SQL_BIGINT, SQL_INTEGER, 4294967296LL, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectSqlToSql<int64_t, uint32_t>(SQL_BIGINT, SQL_INTEGER, -1, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectSqlToSql<int16_t, uint8_t>(SQL_SMALLINT, SQL_TINYINT, -1, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectSqlToSql<int64_t, int16_t>(SQL_BIGINT, SQL_SMALLINT, INT64_MIN, Range(NUM_TO_NUM_CVT_BELOW), 0);
}

// SQL to C, including the unsigned sources whose comparisons must stay unsigned.
template <class S, class T>
void ExpectSqlToC(int16_t sourceType, bool sourceUnsigned, int16_t cType, S value, Outcome expected,
                  T stored) {
    Cell source = MakeCell(sourceType, sourceUnsigned);
    source.Set(value);
    CBuffer target(cType, sizeof(T));
    NumToNumCvt<IntToIntRule<S, T>> converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), expected);
    EXPECT_EQ(target.value.GetConvertedLength(), static_cast<int64_t>(sizeof(T)));
    if (expected.code < 0) {
        EXPECT_EQ(target.Get<T>(), stored);
    } else {
        EXPECT_EQ(target.bytes[0], '#') << "nothing may be written on failure";
    }
    EXPECT_TRUE(target.GuardIntact());
}

TEST(NumToNumCvt, SqlIntegersIntoApplicationIntegers) {
    ExpectSqlToC<int64_t, int32_t>(SQL_BIGINT, false, SQL_C_SLONG, -2147483648LL, OK, INT32_MIN);
    ExpectSqlToC<int32_t, uint8_t>(SQL_INTEGER, false, SQL_C_TINYINT, 200, OK, 200);
    ExpectSqlToC<int32_t, int8_t>(SQL_INTEGER, false, SQL_C_STINYINT, 200, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectSqlToC<int32_t, uint32_t>(SQL_INTEGER, false, SQL_C_ULONG, -1, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectSqlToC<uint64_t, int32_t>(SQL_BIGINT, true, SQL_C_SLONG, 2147483648ULL, Range(NUM_TO_NUM_CVT_ABOVE),
                                    0);
    ExpectSqlToC<uint64_t, uint32_t>(SQL_BIGINT, true, SQL_C_ULONG, 4294967296ULL,
                                     Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectSqlToC<uint64_t, uint32_t>(SQL_BIGINT, true, SQL_C_ULONG, UINT64_MAX, Range(NUM_TO_NUM_CVT_ABOVE),
                                     0);
    ExpectSqlToC<uint32_t, int8_t>(SQL_INTEGER, true, SQL_C_STINYINT, 128U, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectSqlToC<int16_t, int32_t>(SQL_SMALLINT, false, SQL_C_SLONG, -5, OK, -5);
    ExpectSqlToC<uint8_t, uint32_t>(SQL_BIT, false, SQL_C_ULONG, uint8_t{1}, OK, 1U);
}

TEST(NumToNumCvt, ParameterIntegersNarrowIntoValues) {
    Cell target = MakeCell(SQL_SMALLINT);
    CBuffer source(SQL_C_SLONG, 4);
    NumToNumCvt<IntToIntRule<int32_t, int16_t>> converter;
    source.Set<int32_t>(70000);
    ExpectOutcome(static_cast<ICToSqlConverter&>(converter).Convert(source.value, *target.data),
                  Range(NUM_TO_NUM_CVT_ABOVE));
    source.Set<int32_t>(-32768);
    ExpectOutcome(static_cast<ICToSqlConverter&>(converter).Convert(source.value, *target.data), OK);
    EXPECT_EQ(target.Get<int16_t>(), -32768);
}

TEST(NumToNumCvt, NoBufferIsRefusedWithoutWriting) {
    Cell source = MakeCell(SQL_BIT);
    source.Set<uint8_t>(1);
    SqlCData unbound(SQL_C_SLONG);
    NumToNumCvt<IntToIntRule<uint8_t, int32_t>> converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, unbound),
                  Range(NUM_TO_NUM_CVT_NO_SIDE));

    Cell target = MakeCell(SQL_TINYINT);
    SqlCData parameter(SQL_C_SLONG);
    NumToNumCvt<IntToIntRule<int32_t, int8_t>> narrowing;
    ExpectOutcome(static_cast<ICToSqlConverter&>(narrowing).Convert(parameter, *target.data),
                  Code(CONV_CUSTOM_SQLSTATE));
}

TEST(NumToNumCvt, NullSourceLeavesLengthsAlone) {
    Cell source = MakeCell(SQL_INTEGER);
    source.data->SetNull(true);
    CBuffer target(SQL_C_STINYINT, 1);
    target.value.SetConvertedLength(-7);
    NumToNumCvt<IntToIntRule<int32_t, int8_t>> converter;
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), nullptr);
    EXPECT_TRUE(target.value.IsNull());
    EXPECT_EQ(target.value.GetConvertedLength(), -7);
}

// Approximate sources into the application's 32-bit and 8-bit integers.
template <class S, class T>
void ExpectApprox(int16_t sourceType, int16_t cType, S value, Outcome expected, T stored) {
    SCOPED_TRACE(value);
    Cell source = MakeCell(sourceType);
    source.Set(value);
    CBuffer target(cType, sizeof(T));
    NumToNumCvt<ApproxToIntRule<S, T>> converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), expected);
    if (expected.code < 0 || expected.code == CONV_FRACTIONAL_TRUNCATED) {
        EXPECT_EQ(target.Get<T>(), stored);
    } else {
        EXPECT_EQ(target.bytes[0], '#');
    }
}

TEST(NumToNumCvt, ApproximateIntoIntegersChecksRangeBeforeAnyCast) {
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, 2147483647.5, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, -2147483648.5, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, -2147483648.0, OK, INT32_MIN);
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, -2.5, Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), -2);
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, 2.5, Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 2);
    ExpectApprox<double, uint32_t>(SQL_DOUBLE, SQL_C_ULONG, -0.5, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectApprox<double, uint32_t>(SQL_DOUBLE, SQL_C_ULONG, 4294967295.0, OK, UINT32_MAX);
    ExpectApprox<float, int32_t>(SQL_REAL, SQL_C_SLONG, 2147483648.0F, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectApprox<float, uint32_t>(SQL_REAL, SQL_C_ULONG, 4294967296.0F, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectApprox<float, int8_t>(SQL_REAL, SQL_C_STINYINT, -127.75F, Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE),
                                -127);
    ExpectApprox<float, int8_t>(SQL_REAL, SQL_C_STINYINT, -128.75F, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, std::numeric_limits<double>::quiet_NaN(),
                                  Range(NUM_TO_NUM_CVT_NO_SIDE), 0);
    ExpectApprox<double, int32_t>(SQL_DOUBLE, SQL_C_SLONG, std::numeric_limits<double>::infinity(),
                                  Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectApprox<float, uint32_t>(SQL_REAL, SQL_C_ULONG, -std::numeric_limits<float>::infinity(),
                                  Range(NUM_TO_NUM_CVT_BELOW), 0);
}

TEST(NumToNumCvt, ApproximateIntoSixtyFourBitsNeverOverflowsTheCast) {
    NumToNumCvt<ApproxToIntRule<double, int64_t>> converter;
    Cell source = MakeCell(SQL_DOUBLE);
    Cell target = MakeCell(SQL_BIGINT);
    source.Set(9223372036854775808.0);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data),
                  Range(NUM_TO_NUM_CVT_ABOVE));
    source.Set(-9223372036854775808.0);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), OK);
    EXPECT_EQ(target.Get<int64_t>(), INT64_MIN);
}

TEST(NumToNumCvt, DoubleIntoSingleStoresTheRoundedValue) {
    NumToNumCvt<DoubleToSingleRule> converter;
    Cell source = MakeCell(SQL_DOUBLE);
    CBuffer target(SQL_C_FLOAT, 4);
    source.Set(1e39);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                  Range(NUM_TO_NUM_CVT_ABOVE));
    EXPECT_TRUE(std::isinf(target.Get<float>()));
    EXPECT_EQ(target.value.GetConvertedLength(), 4);
    source.Set(-1e39);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                  Range(NUM_TO_NUM_CVT_BELOW));

    Cell real = MakeCell(SQL_REAL);
    source.Set(0.1);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *real.data), OK);
    EXPECT_EQ(real.Get<float>(), 0.1F);
    source.Set(static_cast<double>(FLT_MAX));
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *real.data), OK);
    source.Set(std::numeric_limits<double>::quiet_NaN());
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *real.data), OK);
    EXPECT_TRUE(std::isnan(real.Get<float>()));
    for (const double infinity : {INFINITY, -INFINITY}) {
        source.Set(infinity);
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
        EXPECT_EQ(target.Get<float>(), static_cast<float>(infinity));
    }
}

// SQL_C_NUMERIC parameters read at the descriptor's scale.
template <class T>
void ExpectNumericParameter(int16_t targetType, const SQL_NUMERIC_STRUCT& numeric, int16_t descriptorScale,
                            Outcome expected, T stored) {
    CBuffer source(SQL_C_NUMERIC, sizeof numeric);
    source.Set(numeric);
    source.value.GetMetadata().SetScale(descriptorScale);
    Cell target = MakeCell(targetType);
    CNumericToNumCvt<ExactToNumberRule<T>, CNumericScale::Descriptor> converter;
    ExpectOutcome(converter.Convert(source.value, *target.data), expected);
    if (expected.code != CONV_NUMERIC_OUT_OF_RANGE && expected.code != CONV_CUSTOM_SQLSTATE) {
        EXPECT_EQ(target.Get<T>(), stored);
    }
}

TEST(NumToNumCvt, NumericParametersIntoIntegersAndApproximates) {
    ExpectNumericParameter<int16_t>(SQL_SMALLINT, MakeNumericStruct(5, 2, 1, 12345), 0, OK, 12345);
    ExpectNumericParameter<int16_t>(SQL_SMALLINT, MakeNumericStruct(5, 2, 1, 12345), 2,
                                    Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 123);
    ExpectNumericParameter<int8_t>(SQL_TINYINT, MakeNumericStruct(3, 0, 1, 300), 0,
                                   Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectNumericParameter<int8_t>(SQL_TINYINT, MakeNumericStruct(3, 0, 0, 300), 0,
                                   Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectNumericParameter<double>(SQL_DOUBLE, MakeNumericStruct(3, 0, 0, 125), 1, OK, -12.5);
    // A descriptor scale the arithmetic cannot carry is refused, not wrapped.
    ExpectNumericParameter<int32_t>(SQL_INTEGER, MakeNumericStruct(3, 0, 1, 1), INT16_MIN,
                                    Code(CONV_CUSTOM_SQLSTATE), 0);
}

// Numbers into BIT: the converted length is 1 for every non-null value.
TEST(NumToNumCvt, IntegersIntoBit) {
    struct Case {
        int64_t value;
        Outcome expected;
    };
    const Case cases[] = {{1, OK},
                          {0, OK},
                          {2, Range(NUM_TO_NUM_CVT_ABOVE)},
                          {-1, Range(NUM_TO_NUM_CVT_BELOW)},
                          {INT64_MAX, Range(NUM_TO_NUM_CVT_ABOVE)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Cell source = MakeCell(SQL_BIGINT);
        source.Set(c.value);
        CBuffer target(SQL_C_BIT, 1);
        NumToNumCvt<IntToBitRule<int64_t>> converter;
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                      c.expected);
        EXPECT_EQ(target.value.GetConvertedLength(), 1);
        if (c.expected.code < 0) {
            EXPECT_EQ(target.Get<uint8_t>(), c.value);
        }
    }
    Cell unsignedSource = MakeCell(SQL_INTEGER, true);
    unsignedSource.Set(UINT32_MAX);
    Cell bit = MakeCell(SQL_BIT);
    NumToNumCvt<IntToBitRule<uint32_t>> converter;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*unsignedSource.data, *bit.data),
                  Range(NUM_TO_NUM_CVT_ABOVE));
}

TEST(NumToNumCvt, ExactAndApproximateIntoBit) {
    struct Case {
        const char* text;
        Outcome expected;
        uint8_t stored;
    };
    const Case cases[] = {
        {"0.5", Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), 0},
        {"1.5", Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 1},
        {"1.00", OK, 1},
        {"0.00", OK, 0},
        {"2.00", Range(NUM_TO_NUM_CVT_ABOVE), 0},
        {"-0.5", Range(NUM_TO_NUM_CVT_BELOW), 0},
        {"1.999", Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Cell exact = MakeExactCell(10, 3, c.text);
        Cell bit = MakeCell(SQL_BIT);
        NumToNumCvt<ExactToBitRule> exactConverter;
        ExpectOutcome(static_cast<ISqlToSqlConverter&>(exactConverter).Convert(*exact.data, *bit.data),
                      c.expected);
        EXPECT_EQ(bit.data->GetFullLength(), 1U);
        if (c.expected.code != CONV_NUMERIC_OUT_OF_RANGE) {
            EXPECT_EQ(bit.Get<uint8_t>(), c.stored);
        }

        Cell approx = MakeCell(SQL_DOUBLE);
        approx.Set(std::stod(c.text));
        CBuffer cBit(SQL_C_BIT, 1);
        NumToNumCvt<ApproxToBitRule<double>> approxConverter;
        ExpectOutcome(static_cast<ISqlToCConverter&>(approxConverter).Convert(*approx.data, cBit.value),
                      c.expected);
        EXPECT_EQ(cBit.value.GetConvertedLength(), 1);
    }
    Cell nan = MakeCell(SQL_DOUBLE);
    nan.Set(std::numeric_limits<double>::quiet_NaN());
    Cell bit = MakeCell(SQL_BIT);
    NumToNumCvt<ApproxToBitRule<double>> converter;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*nan.data, *bit.data),
                  Range(NUM_TO_NUM_CVT_NO_SIDE));
}

TEST(NumToNumCvt, NumericParameterIntoBitUsesTheStructureScale) {
    CBuffer source(SQL_C_NUMERIC, sizeof(SQL_NUMERIC_STRUCT));
    source.Set(MakeNumericStruct(2, 1, 1, 5));
    source.value.GetMetadata().SetScale(0);
    Cell bit = MakeCell(SQL_BIT);
    CNumericToNumCvt<ExactToBitRule, CNumericScale::Structure> converter;
    ExpectOutcome(converter.Convert(source.value, *bit.data), Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE));
    EXPECT_EQ(bit.Get<uint8_t>(), 0);
}

TEST(NumToNumCvt, IntegersIntoExactKeepTheValueWithinTheTargetType) {
    Cell source = MakeCell(SQL_BIGINT);
    source.Set(INT64_MAX);
    NumToNumCvt<IntToExactRule<int64_t>> converter;
    Cell wide = MakeExactCell(19, 0);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *wide.data), OK);
    EXPECT_EQ(ExactText(wide.Get<TDWExactNumericType>()), "9223372036854775807");
    // More whole digits than NUMERIC(5,0) holds, or than NUMERIC(5,2) leaves for them.
    Cell narrow = MakeExactCell(5, 0);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *narrow.data),
                  Range(NUM_TO_NUM_CVT_ABOVE));
    source.Set<int64_t>(-1234);
    Cell scaled = MakeExactCell(5, 2);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *scaled.data),
                  Range(NUM_TO_NUM_CVT_BELOW));
    source.Set<int64_t>(-123);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *scaled.data), OK);
}

TEST(NumToNumCvt, ApproximatesIntoExactCutToTheScale) {
    struct Case {
        double value;
        int16_t precision;
        int16_t scale;
        Outcome expected;
        const char* stored;
    };
    const Case cases[] = {
        {1.25, 10, 1, Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), "1.2"},
        {-1.25, 10, 1, Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), "-1.2"},
        {1.5, 10, 4, OK, "1.5"},
        {123.5, 3, 1, Range(NUM_TO_NUM_CVT_ABOVE), nullptr},
        {-123.5, 3, 1, Range(NUM_TO_NUM_CVT_BELOW), nullptr},
        {12.5, 3, 1, OK, "12.5"},
        // The number as written, not the 17-digit expansion of its binary value (0.29999999999999999).
        {0.3, 10, 2, OK, "0.3"},
        {-0.3, 2, 1, OK, "-0.3"},
        {0.1 + 0.2, 10, 2, Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), "0.30"},
        {1e20, 21, 0, OK, "100000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Cell source = MakeCell(SQL_DOUBLE);
        source.Set(c.value);
        Cell target = MakeExactCell(c.precision, c.scale);
        NumToNumCvt<ApproxToExactRule<double>> converter;
        ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data),
                      c.expected);
        if (c.stored != nullptr) {
            EXPECT_EQ(ExactText(target.Get<TDWExactNumericType>()), c.stored);
        }
    }
    Cell real = MakeCell(SQL_REAL);
    real.Set(0.1F);
    Cell target = MakeExactCell(5, 3);
    NumToNumCvt<ApproxToExactRule<float>> singleConverter;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(singleConverter).Convert(*real.data, *target.data), OK);
    EXPECT_EQ(target.Get<TDWExactNumericType>(), TDWExactNumericType("0.1", true));
}

TEST(NumToNumCvt, SpecialApproximatesIntoExactAreOutOfRange) {
    NumToNumCvt<ApproxToExactRule<double>> converter;
    Cell target = MakeExactCell(10, 2);
    Cell source = MakeCell(SQL_DOUBLE);
    const std::pair<double, int32_t> cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), NUM_TO_NUM_CVT_NO_SIDE},
        {std::numeric_limits<double>::infinity(), NUM_TO_NUM_CVT_ABOVE},
        {-std::numeric_limits<double>::infinity(), NUM_TO_NUM_CVT_BELOW}};
    for (const auto& [value, side] : cases) {
        source.Set(value);
        ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data),
                      Range(side));
    }
}

TEST(NumToNumCvt, UnreadableExactCellIsRefused) {
    Cell exact = MakeExactCell(10, 2, "1");
    TDWExactNumericType broken = exact.Get<TDWExactNumericType>();
    broken.WordCount = 200;
    exact.Set(broken);
    Cell bit = MakeCell(SQL_BIT);
    NumToNumCvt<ExactToBitRule> converter;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*exact.data, *bit.data),
                  Range(NUM_TO_NUM_CVT_NO_SIDE));
}

// The SQL and application type codes of each value kind, so that one case runs on every road.
template <class T>
struct Kind;
template <>
struct Kind<int8_t> {
    static constexpr int16_t SQL = SQL_TINYINT, C = SQL_C_STINYINT;
    static constexpr bool UNSIGNED = false;
};
template <>
struct Kind<uint8_t> {
    static constexpr int16_t SQL = SQL_TINYINT, C = SQL_C_UTINYINT;
    static constexpr bool UNSIGNED = true;
};
template <>
struct Kind<int16_t> {
    static constexpr int16_t SQL = SQL_SMALLINT, C = SQL_C_SSHORT;
    static constexpr bool UNSIGNED = false;
};
template <>
struct Kind<uint16_t> {
    static constexpr int16_t SQL = SQL_SMALLINT, C = SQL_C_USHORT;
    static constexpr bool UNSIGNED = true;
};
template <>
struct Kind<int32_t> {
    static constexpr int16_t SQL = SQL_INTEGER, C = SQL_C_SLONG;
    static constexpr bool UNSIGNED = false;
};
template <>
struct Kind<uint32_t> {
    static constexpr int16_t SQL = SQL_INTEGER, C = SQL_C_ULONG;
    static constexpr bool UNSIGNED = true;
};
template <>
struct Kind<int64_t> {
    static constexpr int16_t SQL = SQL_BIGINT, C = SQL_C_SBIGINT;
    static constexpr bool UNSIGNED = false;
};
template <>
struct Kind<uint64_t> {
    static constexpr int16_t SQL = SQL_BIGINT, C = SQL_C_UBIGINT;
    static constexpr bool UNSIGNED = true;
};
template <>
struct Kind<float> {
    static constexpr int16_t SQL = SQL_REAL, C = SQL_C_FLOAT;
    static constexpr bool UNSIGNED = false;
};
template <>
struct Kind<double> {
    static constexpr int16_t SQL = SQL_DOUBLE, C = SQL_C_DOUBLE;
    static constexpr bool UNSIGNED = false;
};

// One value through the parameter, CAST and fetch roads of a rule: the same outcome on each, the
// value stored where one is due, and the target untouched where none is.
template <class Rule>
void ExpectOnEveryRoad(typename Rule::Source value, Outcome expected, typename Rule::Target stored) {
    using S = typename Rule::Source;
    using T = typename Rule::Target;
    SCOPED_TRACE(value);
    const bool storesValue = expected.code < 0 || expected.code == CONV_FRACTIONAL_TRUNCATED;
    const T sentinel = static_cast<T>(42);
    NumToNumCvt<Rule> converter;
    {
        SCOPED_TRACE("parameter");
        CBuffer source(Kind<S>::C, sizeof(S));
        source.Set(value);
        Cell target = MakeCell(Kind<T>::SQL, Kind<T>::UNSIGNED);
        target.Set(sentinel);
        ExpectOutcome(static_cast<ICToSqlConverter&>(converter).Convert(source.value, *target.data),
                      expected);
        EXPECT_EQ(target.Get<T>(), storesValue ? stored : sentinel);
    }
    {
        SCOPED_TRACE("cast");
        Cell source = MakeCell(Kind<S>::SQL, Kind<S>::UNSIGNED);
        source.Set(value);
        Cell target = MakeCell(Kind<T>::SQL, Kind<T>::UNSIGNED);
        target.Set(sentinel);
        ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data),
                      expected);
        EXPECT_EQ(target.Get<T>(), storesValue ? stored : sentinel);
        EXPECT_EQ(target.data->GetFullLength(), sizeof(T));
    }
    {
        SCOPED_TRACE("fetch");
        Cell source = MakeCell(Kind<S>::SQL, Kind<S>::UNSIGNED);
        source.Set(value);
        CBuffer target(Kind<T>::C, sizeof(T));
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                      expected);
        EXPECT_EQ(target.value.GetConvertedLength(), static_cast<int64_t>(sizeof(T)));
        if (storesValue) {
            EXPECT_EQ(target.Get<T>(), stored);
        } else {
            EXPECT_EQ(target.bytes[0], '#');
        }
        EXPECT_TRUE(target.GuardIntact());
    }
}

TEST(NumToNumCvt, WideningIntoApproximatesRoundsToNearestOnEveryRoad) {
    ExpectOnEveryRoad<WidenToApproxRule<int64_t, double>>((int64_t{1} << 53) + 1, OK, 9007199254740992.0);
    ExpectOnEveryRoad<WidenToApproxRule<int64_t, double>>(INT64_MIN, OK, -9223372036854775808.0);
    ExpectOnEveryRoad<WidenToApproxRule<uint64_t, double>>(UINT64_MAX, OK, 18446744073709551616.0);
    ExpectOnEveryRoad<WidenToApproxRule<int32_t, float>>(16777217, OK, 16777216.0F);
    ExpectOnEveryRoad<WidenToApproxRule<uint32_t, float>>(4294967295U, OK, 4294967296.0F);
    ExpectOnEveryRoad<WidenToApproxRule<int8_t, float>>(-128, OK, -128.0F);
    ExpectOnEveryRoad<WidenToApproxRule<float, double>>(0.1F, OK, static_cast<double>(0.1F));
    ExpectOnEveryRoad<WidenToApproxRule<float, double>>(-std::numeric_limits<float>::infinity(), OK,
                                                        -std::numeric_limits<double>::infinity());
}

// The bounds tested as exact numbers, where the largest integer has no approximate form of its own.
TEST(NumToNumCvt, ApproximateBoundsOfWideIntegersOnEveryRoad) {
    ExpectOnEveryRoad<ApproxToIntRule<double, int64_t>>(9223372036854775808.0, Range(NUM_TO_NUM_CVT_ABOVE),
                                                        0);
    ExpectOnEveryRoad<ApproxToIntRule<double, int64_t>>(-9223372036854775808.0, OK, INT64_MIN);
    ExpectOnEveryRoad<ApproxToIntRule<double, uint64_t>>(18446744073709551616.0, Range(NUM_TO_NUM_CVT_ABOVE),
                                                         0);
    ExpectOnEveryRoad<ApproxToIntRule<double, uint64_t>>(18446744073709549568.0, OK, 18446744073709549568ULL);
    ExpectOnEveryRoad<ApproxToIntRule<float, int32_t>>(2147483520.0F, OK, 2147483520);
    ExpectOnEveryRoad<ApproxToIntRule<float, int64_t>>(9223372036854775808.0F, Range(NUM_TO_NUM_CVT_ABOVE),
                                                       0);
    ExpectOnEveryRoad<ApproxToIntRule<double, int8_t>>(127.5, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectOnEveryRoad<ApproxToIntRule<double, int8_t>>(-128.9, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectOnEveryRoad<ApproxToIntRule<double, int8_t>>(-0.0, OK, 0);
    ExpectOnEveryRoad<ApproxToIntRule<double, uint32_t>>(-0.0, OK, 0U);
    ExpectOnEveryRoad<ApproxToIntRule<float, uint64_t>>(std::numeric_limits<float>::quiet_NaN(),
                                                        Range(NUM_TO_NUM_CVT_NO_SIDE), 0);
    // A dropped fraction is reported on the parameter road too.
    ExpectOnEveryRoad<ApproxToIntRule<double, int32_t>>(3.75, Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 3);
    ExpectOnEveryRoad<ApproxToIntRule<float, int16_t>>(-2.5F, Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), -2);
}

TEST(NumToNumCvt, IntegerRangesOnEveryRoad) {
    ExpectOnEveryRoad<IntToIntRule<uint64_t, int64_t>>(9223372036854775808ULL, Range(NUM_TO_NUM_CVT_ABOVE),
                                                       0);
    ExpectOnEveryRoad<IntToIntRule<uint64_t, int64_t>>(9223372036854775807ULL, OK, INT64_MAX);
    ExpectOnEveryRoad<IntToIntRule<int16_t, uint16_t>>(-1, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectOnEveryRoad<IntToIntRule<int8_t, uint64_t>>(-1, Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectOnEveryRoad<IntToIntRule<uint32_t, int32_t>>(4294967295U, Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectOnEveryRoad<IntToIntRule<int8_t, int64_t>>(-5, OK, -5);
    ExpectOnEveryRoad<IntToIntRule<uint16_t, int32_t>>(65535, OK, 65535);
}

// An exact value on the CAST and fetch roads: the same outcome on both, and the value where it fits.
template <class T>
void ExpectExactOnBothRoads(const char* text, Outcome expected, T stored) {
    SCOPED_TRACE(text);
    NumToNumCvt<ExactToNumberRule<T>> converter;
    Cell source = MakeExactCell(38, 20, text);
    Cell target = MakeCell(Kind<T>::SQL, Kind<T>::UNSIGNED);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), expected);
    EXPECT_EQ(target.data->GetFullLength(), sizeof(T));
    CBuffer fetched(Kind<T>::C, sizeof(T));
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, fetched.value), expected);
    EXPECT_EQ(fetched.value.GetConvertedLength(), static_cast<int64_t>(sizeof(T)));
    EXPECT_TRUE(fetched.GuardIntact());
    if (expected.code != CONV_NUMERIC_OUT_OF_RANGE) {
        EXPECT_EQ(target.Get<T>(), stored);
        EXPECT_EQ(fetched.Get<T>(), stored);
    }
}

TEST(NumToNumCvt, ExactIntoIntegersAndApproximatesOnCastAndFetch) {
    // The range is that of the truncated value, and the dropped fraction is reported.
    ExpectExactOnBothRoads<int8_t>("12.7", Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 12);
    ExpectExactOnBothRoads<int8_t>("-12.7", Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), -12);
    ExpectExactOnBothRoads<int8_t>("127.5", Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 127);
    ExpectExactOnBothRoads<int8_t>("-0.5", Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), 0);
    // Every unsigned width keeps the truncated 0 of a negative fraction.
    ExpectExactOnBothRoads<uint8_t>("-0.5", Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), 0);
    ExpectExactOnBothRoads<uint32_t>("-0.99", Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), 0);
    ExpectExactOnBothRoads<uint64_t>("-0.5", Fraction(NUM_TO_NUM_CVT_FROM_NEGATIVE), 0);
    ExpectExactOnBothRoads<uint16_t>("-1.5", Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectExactOnBothRoads<uint16_t>("65535.9", Fraction(NUM_TO_NUM_CVT_FROM_POSITIVE), 65535);
    ExpectExactOnBothRoads<uint16_t>("65536", Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectExactOnBothRoads<int8_t>("128", Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectExactOnBothRoads<int8_t>("-129", Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectExactOnBothRoads<uint8_t>("-1", Range(NUM_TO_NUM_CVT_BELOW), 0);
    ExpectExactOnBothRoads<uint8_t>("255.0", OK, 255);
    ExpectExactOnBothRoads<int64_t>("-9223372036854775808", OK, INT64_MIN);
    ExpectExactOnBothRoads<int64_t>("9223372036854775808", Range(NUM_TO_NUM_CVT_ABOVE), 0);
    ExpectExactOnBothRoads<uint64_t>("18446744073709551615", OK, UINT64_MAX);
    ExpectExactOnBothRoads<float>("-3.5E38", Range(NUM_TO_NUM_CVT_BELOW), 0.0F);
    ExpectExactOnBothRoads<float>("3.5E38", Range(NUM_TO_NUM_CVT_ABOVE), 0.0F);
    ExpectExactOnBothRoads<double>("1E308", OK, 1E308);
    ExpectExactOnBothRoads<double>("1E309", Range(NUM_TO_NUM_CVT_ABOVE), 0.0);
    ExpectExactOnBothRoads<float>("1E-50", OK, 0.0F);
}

}  // namespace
}  // namespace Orvex::Support::NumericTest
