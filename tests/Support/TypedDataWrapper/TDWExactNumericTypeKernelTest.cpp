#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/ExactNumericTestValues.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

using Testing::MakeExact;
using Testing::UnscaledText;

std::vector<uint16_t> UsedWords(const TDWExactNumericType& v) {
    return std::vector<uint16_t>(v.Words, v.Words + v.WordCount);
}

TDWExactNumericType Largest() {
    TDWExactNumericType v;
    for (int i = 0; i < 15; ++i) {
        v.Words[i] = 0xFFFF;
    }
    v.Words[15] = 0;
    v.WordCount = 16;
    return v;
}

TDWExactNumericType Smallest() {
    TDWExactNumericType v;
    v.Words[15] = 0xFFFF;
    v.WordCount = 16;
    return v;
}

bool IsInvalidForm(const TDWExactNumericType& v) {
    return v.Status == 1 && v.Exponent == 0 && v.WordCount == 2 && v.Words[0] == 0 && v.Words[1] == 0;
}

TEST(TDWExactNumericTypeKernel, NegationKeepsTheCanonicalWords) {
    struct Case {
        int64_t value;
        std::vector<uint16_t> negated;
    };
    const Case cases[] = {
        {0, {0, 0}},
        {1, {0xFFFF, 0xFFFF}},
        {65536, {0x0000, 0xFFFF}},
        {-65536, {0x0000, 0x0001, 0x0000}},
        {32768, {0x8000, 0xFFFF}},
        {-32768, {0x8000, 0x0000}},
        {INT64_MIN, {0, 0, 0, 0x8000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TDWExactNumericType v;
        v.SetInteger(0, c.value);
        v.NegateUnchecked();
        EXPECT_EQ(UsedWords(v), c.negated);
        EXPECT_EQ(v.Status, 0);
    }
}

TEST(TDWExactNumericTypeKernel, SixteenWordsBoundTheValue) {
    TDWExactNumericType one;
    one.SetInteger(0, 1);

    TDWExactNumericType largest = Largest();
    largest.AddInPlace(one);
    EXPECT_TRUE(IsInvalidForm(largest));

    TDWExactNumericType smallest = Smallest();
    smallest.SubtractInPlace(one);
    EXPECT_TRUE(IsInvalidForm(smallest));

    smallest = Smallest();
    smallest.NegateUnchecked();
    EXPECT_TRUE(IsInvalidForm(smallest));

    largest = Largest();
    largest.NegateUnchecked();
    largest.SubtractInPlace(one);  // -2^240, still held
    EXPECT_EQ(largest.Status, 0);
    EXPECT_EQ(largest.CompareValues(Smallest()), 2);

    largest = Largest();
    largest.MultiplyBySmall(2);
    EXPECT_TRUE(IsInvalidForm(largest));
    largest = Largest();
    largest.ShiftLeftBits(1);
    EXPECT_TRUE(IsInvalidForm(largest));
}

TEST(TDWExactNumericTypeKernel, ComparesAcrossExponents) {
    struct Case {
        const char* a;
        int16_t ae;
        const char* b;
        int16_t be;
        int expected;
    };
    const Case cases[] = {
        {"0", 5, "0", 0, 2},
        {"1", 100, "5", 0, 3},
        {"5", 0, "5000", -3, 2},
        {"-1", 0, "0", 0, 1},
        {"-1", -8000, "1", 8000, 1},
        // Far enough apart that aligning would drop digits; the comparison still sees them.
        {"1", 100, "10000000000000000000000000000000000000000000000000000000000000000000001", 30, 1},
        {"-1", 100, "-10000000000000000000000000000000000000000000000000000000000000000000001", 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const TDWExactNumericType a = MakeExact(c.a, c.ae);
        const TDWExactNumericType b = MakeExact(c.b, c.be);
        EXPECT_EQ(a.CompareValues(b), c.expected);
        EXPECT_EQ(b.CompareValues(a), 4 - c.expected);
    }
}

TEST(TDWExactNumericTypeKernel, AddsAtTheSmallerExponentOrDropsWhatCannotBeHeld) {
    TDWExactNumericType a = MakeExact("5", -1);
    a.AddInPlace(MakeExact("25", -2));
    EXPECT_EQ(UnscaledText(a), "75");
    EXPECT_EQ(a.Exponent, -2);

    TDWExactNumericType big = MakeExact("1", 100);
    big.AddInPlace(MakeExact("5", 0));
    EXPECT_EQ(UnscaledText(big), "1");
    EXPECT_EQ(big.Exponent, 100);
    EXPECT_EQ(big.Status, 0);

    // Sums of values at exponents beyond the arithmetic range are still formed where no scaling is needed.
    TDWExactNumericType far = MakeExact("2", 9000);
    far.AddInPlace(MakeExact("3", 9000));
    EXPECT_EQ(UnscaledText(far), "5");
}

TEST(TDWExactNumericTypeKernel, MultiplicationDropsOnlyTheProductsLowestDigits) {
    // (10^72 - 1)^2 = 10^144 - 2 x 10^72 + 1: every digit kept is the exact product's.
    const std::string digits72(72, '9');
    TDWExactNumericType a = MakeExact(digits72.c_str(), 0);
    ASSERT_EQ(a.WordCount, 16);
    a.MultiplyInPlace(MakeExact(digits72.c_str(), 0));
    EXPECT_EQ(a.Status, 0);
    EXPECT_EQ(a.Exponent, 72);
    EXPECT_EQ(UnscaledText(a), std::string(71, '9') + "8");

    TDWExactNumericType zero;
    zero.MultiplyInPlace(MakeExact("123456789012345678901234567890", -3));
    EXPECT_EQ(UsedWords(zero), (std::vector<uint16_t>{0, 0}));
    EXPECT_EQ(zero.CompareValues(TDWExactNumericType()), 2);

    TDWExactNumericType overflow = MakeExact("1", 8000);
    overflow.MultiplyInPlace(MakeExact("1", 500));
    EXPECT_TRUE(IsInvalidForm(overflow));
}

TEST(TDWExactNumericTypeKernel, DivisionTruncatesAtTheMinimumExponent) {
    struct Case {
        const char* a;
        int16_t ae;
        const char* b;
        const char* quotient;
        int16_t exponent;
    };
    const Case cases[] = {
        {"1", 0, "3", "333333333333333333", -18},
        {"10", 0, "4", "2500000000000000000", -18},
        {"-1", 0, "3", "-333333333333333333", -18},
        {"-7", 0, "2", "-3500000000000000000", -18},
        {"1000000000000000000000", -22, "3", "333333333333333333333", -22},
        {"1", 0, "-30000000000", "-33333333", -18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        TDWExactNumericType a = MakeExact(c.a, c.ae);
        a.DivideInPlace(MakeExact(c.b, 0), -18);
        EXPECT_EQ(UnscaledText(a), c.quotient);
        EXPECT_EQ(a.Exponent, c.exponent);
    }
    TDWExactNumericType a = MakeExact("5", 0);
    a.DivideInPlace(TDWExactNumericType(), -18);
    EXPECT_TRUE(IsInvalidForm(a));
}

TEST(TDWExactNumericTypeKernel, ScalingAndRounding) {
    TDWExactNumericType v = MakeExact("-19", 0);
    v.DecreaseScale(1);
    EXPECT_EQ(UnscaledText(v), "-1");
    EXPECT_EQ(v.Exponent, 1);

    v.SetZero(0);
    v.IncreaseScale(8192);
    EXPECT_TRUE(IsInvalidForm(v));
    v.SetZero(0);
    v.IncreaseScale(8191);
    EXPECT_EQ(v.Status, 0);
    EXPECT_EQ(v.Exponent, -8191);
    v.SetInteger(0, 1);
    v.IncreaseScale(8191);
    EXPECT_TRUE(IsInvalidForm(v));
    v.SetInteger(8000, 1);
    v.DecreaseScale(192);
    EXPECT_TRUE(IsInvalidForm(v));

    struct RoundCase {
        const char* value;
        int16_t exponent;
        int32_t target;
        const char* rounded;
        int16_t roundedExponent;
    };
    const RoundCase rounds[] = {
        {"25", -2, -1, "3", -1}, {"24", -2, -1, "2", -1},  {"-25", -2, -1, "-3", -1},
        {"5", -1, 0, "1", 0},    {"15", -1, -3, "15", -1}, {"999", -2, -1, "100", -1},
        {"1250", 0, 2, "13", 2}, {"7", -30, -2, "0", -2},  {"5", -21, -1, "0", -1},
    };
    for (const RoundCase& c : rounds) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.target));
        TDWExactNumericType r = MakeExact(c.value, c.exponent);
        r.RoundToExponent(c.target);
        EXPECT_EQ(UnscaledText(r), c.rounded);
        EXPECT_EQ(r.Exponent, c.roundedExponent);
    }
}

TEST(TDWExactNumericTypeKernel, FitToDigitsKeepsTheLowestDigitsAndFlagsTheCut) {
    TDWExactNumericType v = MakeExact("123456789012345678901234567890", 0);
    v.FitToDigits(5, 0);
    EXPECT_EQ(UnscaledText(v), "67890");
    EXPECT_EQ(v.Status, 1);

    v = MakeExact("-123456", -3);
    v.FitToDigits(4, -2);
    EXPECT_EQ(UnscaledText(v), "-2345");
    EXPECT_EQ(v.Exponent, -2);
    EXPECT_EQ(v.Status, 1);

    v = MakeExact("99999", 0);
    v.FitToDigits(5, 0);
    EXPECT_EQ(UnscaledText(v), "99999");
    EXPECT_EQ(v.Status, 0);
}

TEST(TDWExactNumericTypeKernel, SmallOperationsWorkOnTheMagnitude) {
    TDWExactNumericType v = MakeExact("-1000000000000000000000007", 0);
    EXPECT_EQ(v.DivideBySmall(10), 7);
    EXPECT_EQ(UnscaledText(v), "-100000000000000000000000");
    v.MultiplyBySmall(65535);
    EXPECT_EQ(UnscaledText(v), "-6553500000000000000000000000");
    v.NegateUnchecked().AddSmall(65535);
    EXPECT_EQ(UnscaledText(v), "6553500000000000000000065535");
    v.ShiftRightBits(16);
    EXPECT_EQ(UnscaledText(v), "99998474121093750000000");
    v.ShiftLeftBits(3);
    EXPECT_EQ(UnscaledText(v), "799987792968750000000000");
    EXPECT_EQ(v.GetBitLength(), 80U);

    TDWExactNumericType remainder = MakeExact("1000000000000000000000000000000000000000007", 0);
    TDWExactNumericType quotient;
    remainder.DivideBinary(MakeExact("1000000000000000000000", 0), quotient);
    EXPECT_EQ(UnscaledText(quotient), "1000000000000000000000");
    EXPECT_EQ(UnscaledText(remainder), "7");
}

TEST(TDWExactNumericTypeKernel, WritesUnscaledDigitsRightAligned) {
    char buffer[16];
    uint32_t first = 99;
    const TDWExactNumericType v = MakeExact("1234", 2);
    EXPECT_TRUE(v.WriteUnscaledDigits(10, buffer, first));
    EXPECT_EQ(std::string(buffer, 10), "0000123400");
    EXPECT_EQ(first, 4U);

    EXPECT_TRUE(TDWExactNumericType().WriteUnscaledDigits(3, buffer, first));
    EXPECT_EQ(std::string(buffer, 3), "000");
    EXPECT_EQ(first, 2U);

    // Too short: only the lowest digits that fit.
    EXPECT_TRUE(MakeExact("-987654", 0).WriteUnscaledDigits(4, buffer, first));
    EXPECT_EQ(std::string(buffer, 4), "7654");
    EXPECT_EQ(first, 0U);

    TDWExactNumericType invalid;
    invalid.SetInvalid();
    EXPECT_FALSE(invalid.WriteUnscaledDigits(4, buffer, first));
}

TEST(TDWExactNumericTypeKernel, ExtractsIntegersTowardZero) {
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    EXPECT_TRUE(MakeExact("-21474836489", -1).ExtractInt32(i32));
    EXPECT_EQ(i32, INT32_MIN);
    EXPECT_FALSE(MakeExact("2147483648", 0).ExtractInt32(i32));
    EXPECT_TRUE(MakeExact("-9223372036854775808", 0).ExtractInt64(i64));
    EXPECT_EQ(i64, INT64_MIN);
    EXPECT_FALSE(MakeExact("9223372036854775808", 0).ExtractInt64(i64));
    EXPECT_TRUE(MakeExact("18446744073709551615", 0).ExtractUInt64(u64));
    EXPECT_EQ(u64, UINT64_MAX);
    EXPECT_TRUE(MakeExact("-5", -1).ExtractUInt64(u64));
    EXPECT_EQ(u64, 0U);
    EXPECT_FALSE(MakeExact("-5", -1).ExtractUInt32(u32));
    EXPECT_TRUE(MakeExact("4294967", 3).ExtractUInt32(u32));
    EXPECT_EQ(u32, 4294967000U);
    EXPECT_FALSE(MakeExact("1", 100).ExtractInt64(i64));
}

TEST(TDWExactNumericTypeKernel, ComputesBinaryFloatingPoint) {
    double d = 1;
    MakeExact("1", -400).ComputeDouble(d);
    EXPECT_EQ(d, 0.0);
    MakeExact("1", 400).ComputeDouble(d);
    EXPECT_TRUE(std::isinf(d));
    MakeExact("9007199254740993", 0).ComputeDouble(d);
    EXPECT_EQ(d, 9007199254740992.0);
    MakeExact("-125", -3).ComputeDouble(d);
    EXPECT_EQ(d, -0.125);
    MakeExact("1", 37).ComputeDouble(d);
    EXPECT_EQ(d, 1e37);  // rounded once, not as 1e18 * 1e18 * 1e1
    // Rounding a long magnitude looks at every bit below the kept ones.
    MakeExact("1180591620717411434497", 0).ComputeDouble(d);  // 2^70 + 2^17 + 1: just above halfway
    EXPECT_EQ(d, 1180591620717411565568.0);
    MakeExact("1180591620717411434496", 0).ComputeDouble(d);  // exactly halfway: ties to even
    EXPECT_EQ(d, 1180591620717411303424.0);
    float f = 0;
    MakeExact("1", -1).ComputeFloat(f);
    EXPECT_EQ(f, 0.1f);
}

TEST(TDWExactNumericTypeKernel, ConvertsBinaryValuesExactly) {
    struct Case {
        double value;
        const char* unscaled;
        int16_t exponent;
    };
    const Case cases[] = {
        {3.0, "3000", -3}, {0.5, "50000", -5},  {1024.0, "1024", 0},
        {-0.0, "0", 0},    {-2.5, "-2500", -3}, {9007199254740993.0, "9007199254740992", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TDWExactNumericType v;
        EXPECT_TRUE(v.SetFromDoubleBits(c.value));
        EXPECT_EQ(UnscaledText(v), c.unscaled);
        EXPECT_EQ(v.Exponent, c.exponent);
    }
    TDWExactNumericType v;
    EXPECT_TRUE(v.SetFromDoubleBits(std::numeric_limits<double>::denorm_min()));
    EXPECT_EQ(v.Status, 0);
    EXPECT_EQ(v.GetSign(), 3);
    EXPECT_LT(v.Exponent, 0);
    EXPECT_TRUE(v.SetFromDoubleBits(1e300));
    EXPECT_EQ(v.GetSign(), 3);
    EXPECT_GT(v.Exponent, 0);
    double back = 0;
    v.ComputeDouble(back);
    EXPECT_NEAR(back / 1e300, 1.0, 1e-15);
    EXPECT_TRUE(v.SetFromFloatBits(0.75f));
    EXPECT_EQ(UnscaledText(v), "75000000");
    EXPECT_EQ(v.Exponent, -8);

    EXPECT_FALSE(v.SetFromDoubleBits(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(IsInvalidForm(v));
    EXPECT_FALSE(v.SetFromDoubleBits(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(v.SetFromFloatBits(std::numeric_limits<float>::infinity()));
}

TEST(TDWExactNumericTypeKernel, IgnoresWordsBeyondTheWordCount) {
    TDWExactNumericType a;
    a.SetInteger(0, 7);
    std::memset(a.Words + 2, 0xAB, sizeof a.Words - 2 * sizeof a.Words[0]);
    TDWExactNumericType b;
    b.SetInteger(0, 7);
    EXPECT_EQ(a.CompareValues(b), 2);
    a.AddInPlace(b);
    EXPECT_EQ(UnscaledText(a), "14");
}

}  // namespace
}  // namespace Orvex::Support
