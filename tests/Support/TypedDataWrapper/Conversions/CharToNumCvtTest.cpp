#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/CharToNumReaders.h"
#include "tests/Support/TypedDataWrapper/Conversions/NumericConversionTestSupport.h"

namespace Orvex::Support::NumericTest {
namespace {

constexpr int32_t CHAR_TO_NUM_CVT_ABOVE = CONV_RANGE_ABOVE_MAXIMUM;
constexpr int32_t CHAR_TO_NUM_CVT_BELOW = CONV_RANGE_BELOW_MINIMUM;
constexpr int32_t CHAR_TO_NUM_CVT_NO_SIDE = CONV_RANGE_UNKNOWN;
const Outcome INVALID = Code(CONV_INVALID_CHAR_VALUE_FOR_CAST);

TEST(CharToNumReaders, Bit) {
    struct Case {
        std::string text;
        Outcome expected;
        uint8_t stored;
    };
    const Case cases[] = {
        {"0", OK, 0},
        {"1", OK, 1},
        {" 1 ", OK, 1},
        {"1.0", OK, 1},
        {"1e0", OK, 1},
        {"-0", OK, 0},
        {"0.5", Fraction(CONV_TRUNCATED_FROM_NEGATIVE), 0},
        {"1.5", Fraction(CONV_TRUNCATED_FROM_NON_NEGATIVE), 1},
        {"2", Range(CHAR_TO_NUM_CVT_ABOVE), 9},
        {"-0.5", Range(CHAR_TO_NUM_CVT_BELOW), 9},
        {"true", INVALID, 9},
        {"yes", INVALID, 9},
        {"", Range(CHAR_TO_NUM_CVT_NO_SIDE), 9},
        {"   ", Range(CHAR_TO_NUM_CVT_NO_SIDE), 9},
        {"inf", Range(CHAR_TO_NUM_CVT_NO_SIDE), 9},
        {" NAN ", Range(CHAR_TO_NUM_CVT_NO_SIDE), 9},
        {"-Infinity", Range(CHAR_TO_NUM_CVT_NO_SIDE), 9},
        {std::string("1\0", 2), INVALID, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("«" + c.text + "»");
        uint8_t value = 9;
        ExpectOutcome(CharToNumReaders::ParseCharToBit(c.text.data(), c.text.size(), value), c.expected);
        EXPECT_EQ(value, c.stored);
    }
}

TEST(CharToNumReaders, ExactNumbersAndTheirDigitCounts) {
    struct Case {
        std::string text;
        Outcome expected;
        const char* value;
        int16_t digits;
    };
    const std::string max72 = std::string(72, '9');
    const Case cases[] = {
        {"12", OK, "12", 2},
        {"-00123.40", OK, "-123.40", 7},
        {"+1.50", OK, "1.50", 3},
        {".5", OK, "0.5", 1},
        {"5.", OK, "5", 1},
        {"1.5e10", OK, "15000000000", 2},
        {"2.5E-2", OK, "0.025", 2},
        {"  7  ", OK, "7", 1},
        {std::string("12\0\0\0", 5), OK, "12", 2},
        {"1e", INVALID, nullptr, 0},
        {"e3", INVALID, nullptr, 0},
        {"1.2.3", INVALID, nullptr, 0},
        {"1 000", INVALID, nullptr, 0},
        {"0x10", INVALID, nullptr, 0},
        {"12abc", INVALID, nullptr, 0},
        {"", INVALID, nullptr, 0},
        {"   ", INVALID, nullptr, 0},
        {"INF", Range(CHAR_TO_NUM_CVT_ABOVE), nullptr, 0},
        {"-inf", Range(CHAR_TO_NUM_CVT_BELOW), nullptr, 0},
        {"nan", Range(CHAR_TO_NUM_CVT_NO_SIDE), nullptr, 0},
        {max72, OK, max72.c_str(), 72},
        {max72 + "9", INVALID, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("«" + c.text + "»");
        TDWExactNumericType value;
        int16_t digits = -1;
        ExpectOutcome(CharToNumReaders::ParseCharToExactNumeric(c.text.data(), c.text.size(), value, digits),
                      c.expected);
        if (c.value != nullptr) {
            EXPECT_EQ(value, TDWExactNumericType(c.value, true));
            EXPECT_EQ(digits, c.digits);
        }
    }
}

TEST(CharToNumReaders, Approximates) {
    struct Case {
        std::string text;
        Outcome expected;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case reals[] = {
        {"3.4028234e38", OK, FLT_MAX},
        {"3.4028234663852886e38", Range(CHAR_TO_NUM_CVT_ABOVE), 0},
        {"1e39", Range(CHAR_TO_NUM_CVT_ABOVE), 0},
        {"-1e39", Range(CHAR_TO_NUM_CVT_BELOW), 0},
        {"1e-50", OK, 0},
        {"inf", OK, inf},
        {"-INFINITY", OK, -inf},
        {"inf ", INVALID, 0},
        {"  2.5  ", OK, 2.5},
        {"\t1", INVALID, 0},
        {"", INVALID, 0},
    };
    for (const Case& c : reals) {
        SCOPED_TRACE("float «" + c.text + "»");
        float value = -1;
        ExpectOutcome(CharToNumReaders::ParseCharToReal(c.text.data(), c.text.size(), value), c.expected);
        if (c.expected.code < 0) {
            EXPECT_EQ(value, static_cast<float>(c.value));
        }
    }
    const Case doubles[] = {
        {"1e309", Range(CHAR_TO_NUM_CVT_ABOVE), 0},
        {"-1e309", Range(CHAR_TO_NUM_CVT_BELOW), 0},
        {"1e-320", OK, 0},
        {"  2.5  ", OK, 2.5},
        {"2.5x", INVALID, 0},
        {"inf", OK, inf},
        {"+.5e1", OK, 5},
        {std::string("1\0", 2), INVALID, 0},
        {"1.7976931348623157e308", OK, DBL_MAX},
    };
    for (const Case& c : doubles) {
        SCOPED_TRACE("double «" + c.text + "»");
        double value = -1;
        ExpectOutcome(CharToNumReaders::ParseCharToDouble(c.text.data(), c.text.size(), value), c.expected);
        if (c.expected.code < 0) {
            EXPECT_EQ(value, c.value);
        }
    }
    double nan = 0;
    EXPECT_EQ(CharToNumReaders::ParseCharToDouble("NaN", 3, nan), nullptr);
    EXPECT_TRUE(std::isnan(nan));
}

Cell MakeTextCell(int16_t sqlType, const std::u16string& text) {
    Cell cell = MakeCell(sqlType);
    cell.data->SetLength(static_cast<uint32_t>(text.size() * 2));
    std::memcpy(cell.data->GetBuffer(), text.data(), text.size() * 2);
    return cell;
}

Cell MakeTextCell(int16_t sqlType, const std::string& text) {
    Cell cell = MakeCell(sqlType);
    cell.data->SetLength(static_cast<uint32_t>(text.size()));
    std::memcpy(cell.data->GetBuffer(), text.data(), text.size());
    return cell;
}

TEST(CharToNumCvt, ExactTargetsInEachDirection) {
    Cell source = MakeTextCell(SQL_VARCHAR, std::string("123.456"));
    CharToNumCvt<CharToNumTarget::Exact, false> converter;

    Cell value = MakeExactCell(5, 2);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *value.data),
                  Fraction(CONV_TRUNCATED_FROM_NON_NEGATIVE));
    EXPECT_EQ(ExactText(value.Get<TDWExactNumericType>()), "123.45");
    EXPECT_EQ(value.data->GetFullLength(), 38U);

    // «1e5» has one digit character but six digits.
    Cell overflow = MakeTextCell(SQL_VARCHAR, std::string("1e5"));
    Cell small = MakeExactCell(3, 0);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(converter).Convert(*overflow.data, *small.data),
                  Range(CHAR_TO_NUM_CVT_ABOVE));

    CBuffer parameter(SQL_C_CHAR, 16);
    std::memcpy(parameter.bytes.data(), "123.456", 7);
    parameter.value.SetLength(7);
    ExpectOutcome(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *value.data),
                  Code(CONV_STRING_RIGHT_TRUNCATION_ERROR));
    parameter.value.SetLength(-5);
    ExpectOutcome(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *value.data),
                  Code(CONV_CUSTOM_SQLSTATE));

    CBuffer numeric(SQL_C_NUMERIC, sizeof(SQL_NUMERIC_STRUCT));
    numeric.value.GetMetadata().SetPrecision(10);
    numeric.value.GetMetadata().SetScale(2);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, numeric.value),
                  Fraction(CONV_TRUNCATED_FROM_NON_NEGATIVE));
    const SQL_NUMERIC_STRUCT written = numeric.Get<SQL_NUMERIC_STRUCT>();
    EXPECT_EQ(written.precision, 10);
    EXPECT_EQ(written.scale, 2);
    EXPECT_EQ(written.sign, 1);
    EXPECT_EQ(written.val[0] | (written.val[1] << 8), 12345);
    EXPECT_EQ(numeric.value.GetConvertedLength(), 19);
    EXPECT_TRUE(numeric.GuardIntact());
}

TEST(CharToNumCvt, NumericStructureBounds) {
    struct Case {
        const char* text;
        int16_t precision, scale;
        Outcome expected;
        uint64_t magnitude;
        uint8_t sign;
    };
    const Case cases[] = {
        {"-7", 5, 0, OK, 7, 0},
        {"123456", 5, 0, Range(CHAR_TO_NUM_CVT_ABOVE), 0, 1},
        {"123", 3, 2, Range(CHAR_TO_NUM_CVT_ABOVE), 0, 1},
        {"123", 5, 2, OK, 12300, 1},
        {"18446744073709551615", 20, 0, OK, UINT64_MAX, 1},
        {"18446744073709551615", 19, 0, Range(CHAR_TO_NUM_CVT_ABOVE), 0, 1},
        {"-1234567890123456789012345678901234567890", 38, 0, Range(CHAR_TO_NUM_CVT_BELOW), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Cell source = MakeTextCell(SQL_VARCHAR, std::string(c.text));
        CBuffer numeric(SQL_C_NUMERIC, sizeof(SQL_NUMERIC_STRUCT));
        numeric.value.GetMetadata().SetPrecision(c.precision);
        numeric.value.GetMetadata().SetScale(c.scale);
        CharToNumCvt<CharToNumTarget::Exact, false> converter;
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, numeric.value),
                      c.expected);
        const SQL_NUMERIC_STRUCT written = numeric.Get<SQL_NUMERIC_STRUCT>();
        uint64_t magnitude = 0;
        for (int i = 7; i >= 0; --i) {
            magnitude = (magnitude << 8) | written.val[i];
        }
        EXPECT_EQ(magnitude, c.magnitude);
        EXPECT_EQ(written.sign, c.sign);
        for (int i = 8; i < 16; ++i) {
            EXPECT_EQ(written.val[i], 0);
        }
    }
}

TEST(CharToNumCvt, WideTextIsNarrowedFirst) {
    UseUtf16WideText();
    Cell source = MakeTextCell(SQL_WVARCHAR, std::u16string(u" 2.5 "));
    CharToNumCvt<CharToNumTarget::Double, true> converter;
    CBuffer target(SQL_C_DOUBLE, 8);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
    EXPECT_EQ(target.Get<double>(), 2.5);
    EXPECT_EQ(target.value.GetConvertedLength(), 8);

    Cell foreign = MakeTextCell(SQL_WVARCHAR, std::u16string(u"1\u00E9"));
    CharToNumCvt<CharToNumTarget::Bit, true> bit;
    Cell bitTarget = MakeCell(SQL_BIT);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(bit).Convert(*foreign.data, *bitTarget.data), INVALID);
    EXPECT_EQ(bitTarget.data->GetFullLength(), 1U);

    Cell real = MakeCell(SQL_REAL);
    CharToNumCvt<CharToNumTarget::Real, true> toReal;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(toReal).Convert(*source.data, *real.data), OK);
    EXPECT_EQ(real.Get<float>(), 2.5F);
    EXPECT_EQ(real.data->GetFullLength(), 4U);
}

// The parser is tested on its own; here what each road adds: which text it reads, whether a dropped
// fraction is an error, the length recorded, and where the value goes.
TEST(CharToNumCvt, IntegerTargetsOnEachRoad) {
    CharToNumCvt<CharToNumTarget::Int32, false> toInt32;

    CBuffer parameter(SQL_C_CHAR, 16);
    std::memcpy(parameter.bytes.data(), " 42 ", 4);
    parameter.value.SetLength(4);
    Cell value = MakeCell(SQL_INTEGER);
    ExpectOutcome(static_cast<ICToSqlConverter&>(toInt32).Convert(parameter.value, *value.data), OK);
    EXPECT_EQ(value.Get<int32_t>(), 42);
    EXPECT_EQ(value.data->GetFullLength(), 4U);

    // A parameter must not lose its fraction; CAST warns and keeps the truncated value.
    std::memcpy(parameter.bytes.data(), "12.5", 4);
    ExpectOutcome(static_cast<ICToSqlConverter&>(toInt32).Convert(parameter.value, *value.data),
                  Code(CONV_STRING_RIGHT_TRUNCATION_ERROR));
    EXPECT_EQ(value.Get<int32_t>(), 12);
    Cell text = MakeTextCell(SQL_VARCHAR, std::string("-12.5"));
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(toInt32).Convert(*text.data, *value.data),
                  Fraction(CONV_TRUNCATED_FROM_NEGATIVE));
    EXPECT_EQ(value.Get<int32_t>(), -12);

    // Lengths are exact on both roads: a zero byte inside them is a character, not the end.
    std::memcpy(parameter.bytes.data(), "7\0", 2);
    parameter.value.SetLength(2);
    ExpectOutcome(static_cast<ICToSqlConverter&>(toInt32).Convert(parameter.value, *value.data), INVALID);
    Cell terminated = MakeTextCell(SQL_VARCHAR, std::string("-7\0", 3));
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(toInt32).Convert(*terminated.data, *value.data), INVALID);

    CharToNumCvt<CharToNumTarget::UInt8, false> toUInt8;
    Cell byteText = MakeTextCell(SQL_VARCHAR, std::string("255"));
    CBuffer fetched(SQL_C_UTINYINT, 1);
    ExpectOutcome(static_cast<ISqlToCConverter&>(toUInt8).Convert(*byteText.data, fetched.value), OK);
    EXPECT_EQ(fetched.Get<uint8_t>(), 255);
    EXPECT_EQ(fetched.value.GetConvertedLength(), 1);
    EXPECT_TRUE(fetched.GuardIntact());
    Cell tooLarge = MakeTextCell(SQL_VARCHAR, std::string("256"));
    ExpectOutcome(static_cast<ISqlToCConverter&>(toUInt8).Convert(*tooLarge.data, fetched.value),
                  Range(CHAR_TO_NUM_CVT_ABOVE));
    SqlCData unbound(SQL_C_UTINYINT);
    ExpectOutcome(static_cast<ISqlToCConverter&>(toUInt8).Convert(*byteText.data, unbound),
                  Range(CHAR_TO_NUM_CVT_NO_SIDE));

    // The largest values of the 64-bit kinds pass through text unharmed.
    CharToNumCvt<CharToNumTarget::UInt64, false> toUInt64;
    Cell big = MakeCell(SQL_BIGINT, true);
    Cell maxText = MakeTextCell(SQL_VARCHAR, std::string("18446744073709551615"));
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(toUInt64).Convert(*maxText.data, *big.data), OK);
    EXPECT_EQ(big.Get<uint64_t>(), UINT64_MAX);
}

TEST(CharToNumCvt, WideIntegerTextIsNarrowedFromItsOwnEncoding) {
    UseUtf16WideText();
    CharToNumCvt<CharToNumTarget::Int16, true> toInt16;

    // Five bytes: the half code unit at the end is not part of the text.
    CBuffer parameter(SQL_C_WCHAR, 16);
    std::memcpy(parameter.bytes.data(), u"42", 4);
    parameter.bytes[4] = '9';
    parameter.value.SetLength(5);
    Cell value = MakeCell(SQL_SMALLINT);
    ExpectOutcome(static_cast<ICToSqlConverter&>(toInt16).Convert(parameter.value, *value.data), OK);
    EXPECT_EQ(value.Get<int16_t>(), 42);

    // A character without a one-byte form is not a number; the target is not null and not written.
    Cell foreign = MakeTextCell(SQL_WVARCHAR, std::u16string(u"4\u01002"));
    value.Set<int16_t>(-1);
    value.data->SetFullLength(0);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(toInt16).Convert(*foreign.data, *value.data), INVALID);
    EXPECT_FALSE(value.data->IsNull());
    EXPECT_EQ(value.data->GetFullLength(), 2U);
    EXPECT_EQ(value.Get<int16_t>(), -1);
}

TEST(CharToNumCvt, NullSourceAndMissingBuffers) {
    Cell source = MakeTextCell(SQL_VARCHAR, std::string("1"));
    source.data->SetNull(true);
    CBuffer target(SQL_C_BIT, 1);
    CharToNumCvt<CharToNumTarget::Bit, false> converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
    EXPECT_TRUE(target.value.IsNull());
    EXPECT_EQ(target.bytes[0], '#');

    source.data->SetNull(false);
    SqlCData unbound(SQL_C_BIT);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, unbound),
                  Range(CHAR_TO_NUM_CVT_NO_SIDE));
}

}  // namespace
}  // namespace Orvex::Support::NumericTest
