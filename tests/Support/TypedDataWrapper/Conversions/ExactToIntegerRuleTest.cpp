#include "Support/TypedDataWrapper/Conversions/ExactToIntegerRule.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "NumericTestCells.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

TestCell ExactCell(const char* in_text) {
    TestCell cell = MakeCell(SQL_NUMERIC);
    cell.metadata->SetPrecision(38);
    cell.metadata->SetScale(20);
    const TDWExactNumericType value(in_text, true);
    std::memcpy(cell.data->GetBuffer(), &value, sizeof(value));
    return cell;
}

struct Expected {
    int32_t code;      // -1: no result
    int32_t argument;  // the range side or the truncation direction
};

constexpr Expected OK{-1, -1};
constexpr Expected Range(int32_t in_side) {
    return {CONV_NUMERIC_OUT_OF_RANGE, in_side};
}
constexpr Expected Fraction(int32_t in_direction) {
    return {CONV_FRACTIONAL_TRUNCATED, in_direction};
}

// The same outcome when the value is cast into an integer value and when it is fetched into the
// application's integer of the same kind; where it fits, the same number in both.
template <class T>
void ExpectOnCastAndFetch(const char* in_text, Expected in_expected, T in_stored = 0) {
    SCOPED_TRACE(in_text);
    NumToNumCvt<ExactToIntegerRule<T>> converter;
    TestCell source = ExactCell(in_text);

    TestCell target = MakeKindCell<T>();
    AutoPtr<ConversionResult> cast =
        static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data);
    EXPECT_EQ(CodeOf(cast), in_expected.code);
    EXPECT_EQ(ArgumentOf(cast), in_expected.argument);
    EXPECT_EQ(target.data->GetFullLength(), sizeof(T));
    EXPECT_FALSE(target.data->IsNull());

    KindBuffer<T> fetched;
    AutoPtr<ConversionResult> fetch =
        static_cast<ISqlToCConverter&>(converter).Convert(*source.data, fetched.value);
    EXPECT_EQ(CodeOf(fetch), in_expected.code);
    EXPECT_EQ(ArgumentOf(fetch), in_expected.argument);
    EXPECT_EQ(fetched.value.GetConvertedLength(), static_cast<int64_t>(sizeof(T)));

    if (in_expected.code != CONV_NUMERIC_OUT_OF_RANGE) {
        EXPECT_EQ(Get<T>(*target.data), in_stored);
        EXPECT_EQ(fetched.Get(), in_stored);
    }
}

constexpr int32_t ABOVE = CONV_RANGE_ABOVE_MAXIMUM;
constexpr int32_t BELOW = CONV_RANGE_BELOW_MINIMUM;
constexpr int32_t FROM_NEGATIVE = CONV_TRUNCATED_FROM_NEGATIVE;
constexpr int32_t FROM_NON_NEGATIVE = CONV_TRUNCATED_FROM_NON_NEGATIVE;

TEST(ExactToIntegerRule, DroppedFractionIsReportedWithItsDirection) {
    ExpectOnCastAndFetch<int32_t>("12.7", Fraction(FROM_NON_NEGATIVE), 12);
    ExpectOnCastAndFetch<int32_t>("-12.7", Fraction(FROM_NEGATIVE), -12);
    ExpectOnCastAndFetch<int64_t>("0.000000000000000001", Fraction(FROM_NON_NEGATIVE), 0);
    // Zeros after the point are no fraction.
    ExpectOnCastAndFetch<uint8_t>("255.0", OK, 255);
    ExpectOnCastAndFetch<int16_t>("-32768.00", OK, -32768);
}

TEST(ExactToIntegerRule, RangeIsJudgedAfterTheFractionIsDropped) {
    ExpectOnCastAndFetch<int8_t>("127.5", Fraction(FROM_NON_NEGATIVE), 127);
    ExpectOnCastAndFetch<int8_t>("-128.9", Fraction(FROM_NEGATIVE), -128);
    ExpectOnCastAndFetch<int8_t>("128", Range(ABOVE));
    ExpectOnCastAndFetch<int8_t>("-129", Range(BELOW));
    // A negative value that truncates to zero fits every unsigned kind.
    ExpectOnCastAndFetch<uint8_t>("-0.5", Fraction(FROM_NEGATIVE), 0);
    ExpectOnCastAndFetch<uint16_t>("-0.99", Fraction(FROM_NEGATIVE), 0);
    ExpectOnCastAndFetch<uint32_t>("-0.5", Fraction(FROM_NEGATIVE), 0);
    ExpectOnCastAndFetch<uint64_t>("-0.5", Fraction(FROM_NEGATIVE), 0);
    ExpectOnCastAndFetch<uint8_t>("-1", Range(BELOW));
    ExpectOnCastAndFetch<uint32_t>("-1.5", Range(BELOW));
    ExpectOnCastAndFetch<uint16_t>("65535.9", Fraction(FROM_NON_NEGATIVE), 65535);
    ExpectOnCastAndFetch<uint16_t>("65536", Range(ABOVE));
    ExpectOnCastAndFetch<uint32_t>("4294967296", Range(ABOVE));
    ExpectOnCastAndFetch<int64_t>("-9223372036854775808", OK, std::numeric_limits<int64_t>::min());
    ExpectOnCastAndFetch<int64_t>("9223372036854775808", Range(ABOVE));
    ExpectOnCastAndFetch<uint64_t>("18446744073709551615.5", Fraction(FROM_NON_NEGATIVE),
                                   std::numeric_limits<uint64_t>::max());
    ExpectOnCastAndFetch<uint64_t>("1E30", Range(ABOVE));
    ExpectOnCastAndFetch<uint64_t>("-1E30", Range(BELOW));
}

TEST(ExactToIntegerRule, NullSourceLeavesTheTargetAlone) {
    NumToNumCvt<ExactToIntegerRule<int32_t>> converter;
    TestCell source = ExactCell("12.7");
    source.data->SetNull(true);
    TestCell target = MakeKindCell<int32_t>();
    Put<int32_t>(*target.data, 99);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
    EXPECT_TRUE(target.data->IsNull());
    EXPECT_EQ(Get<int32_t>(*target.data), 99);
}

}  // namespace
}  // namespace Orvex::Support
