#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/Support/TypedDataWrapper/Conversions/NumericConversionTestSupport.h"

namespace Orvex::Support::NumericTest {
namespace {

constexpr int32_t APPROX_TO_CHAR_CVT_NO_SIDE = CONV_RANGE_UNKNOWN;
constexpr int32_t APPROX_TO_CHAR_CVT_FROM_NEGATIVE = CONV_TRUNCATED_FROM_NEGATIVE;
constexpr int32_t APPROX_TO_CHAR_CVT_FROM_POSITIVE = CONV_TRUNCATED_FROM_NON_NEGATIVE;

template <class Source>
AutoPtr<ConversionResult> IntoBuffer(Source value, CBuffer& target) {
    Cell source = MakeCell(sizeof(Source) == 4 ? SQL_REAL : SQL_DOUBLE);
    source.Set(value);
    ApproxToCharCvt<Source, false> converter;
    return static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value);
}

TEST(ApproxToCharCvt, SignificantDigitsPerWidth) {
    struct Case {
        double value;
        bool single;
        const char* text;
    };
    const Case cases[] = {
        {0.1, true, "0.1"},
        {0.1, false, "0.1"},
        {16777216, true, "16777216"},
        {1234.5678, true, "1234.568"},
        {2147483647, false, "2147483647"},
        {2147483648.0, false, "2147483648"},
        {1e20, false, "1e+020"},
        {-12.5, false, "-12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CBuffer target(SQL_C_CHAR, 64);
        ExpectOutcome(
            c.single ? IntoBuffer(static_cast<float>(c.value), target) : IntoBuffer(c.value, target), OK);
        EXPECT_EQ(std::string(target.bytes.c_str()), c.text);
        EXPECT_EQ(target.value.GetConvertedLength(), static_cast<int64_t>(std::strlen(c.text)));
    }
}

TEST(ApproxToCharCvt, CutsFractionsButNeverWholeDigitsOrExponents) {
    struct Case {
        double value;
        int64_t room;
        Outcome expected;
        const char* written;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {-12.345, 5, Fraction(APPROX_TO_CHAR_CVT_FROM_NEGATIVE), "-12."},
        {-12.345, 3, Range(APPROX_TO_CHAR_CVT_NO_SIDE), nullptr},
        {12.345, 4, Fraction(APPROX_TO_CHAR_CVT_FROM_POSITIVE), "12."},
        {12.345, 7, OK, "12.345"},
        // "1e+0" would read as another number: an exponent form goes whole or not at all.
        {1e20, 4, Range(APPROX_TO_CHAR_CVT_NO_SIDE), nullptr},
        {1e20, 7, OK, "1e+020"},
        {nan, 3, Range(APPROX_TO_CHAR_CVT_NO_SIDE), nullptr},
        {nan, 4, OK, "NaN"},
        {-inf, 9, Range(APPROX_TO_CHAR_CVT_NO_SIDE), nullptr},
        {-inf, 10, OK, "-INFINITY"},
        {1.0, 0, Range(APPROX_TO_CHAR_CVT_NO_SIDE), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.room));
        CBuffer target(SQL_C_CHAR, c.room);
        ExpectOutcome(IntoBuffer(c.value, target), c.expected);
        EXPECT_TRUE(target.GuardIntact());
        if (c.written != nullptr) {
            EXPECT_EQ(std::string(target.bytes.c_str()), c.written);
        } else {
            EXPECT_EQ(target.bytes[0], '#');
        }
    }
}

TEST(ApproxToCharCvt, WideBufferKeepsWholeCharactersAndTheWholeLength) {
    UseUtf16WideText();
    Cell source = MakeCell(SQL_DOUBLE);
    source.Set(-12.345);
    CBuffer target(SQL_C_WCHAR, 10);
    ApproxToCharCvt<double, true> converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                  Fraction(APPROX_TO_CHAR_CVT_FROM_NEGATIVE));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(target.bytes.data()), 4), u"-12.");
    EXPECT_EQ(target.value.GetConvertedLength(), 14);
    EXPECT_TRUE(target.GuardIntact());

    CBuffer tooSmall(SQL_C_WCHAR, 7);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, tooSmall.value),
                  Range(APPROX_TO_CHAR_CVT_NO_SIDE));
    EXPECT_TRUE(tooSmall.GuardIntact());
}

TEST(ApproxToCharCvt, CharacterValues) {
    UseUtf16WideText();
    Cell source = MakeCell(SQL_DOUBLE);
    source.Set(-std::numeric_limits<double>::infinity());
    Cell varchar = MakeCell(SQL_VARCHAR);
    ApproxToCharCvt<double, false> narrow;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(narrow).Convert(*source.data, *varchar.data), OK);
    EXPECT_EQ(varchar.Text(), "-INFINITY");
    Cell wvarchar = MakeCell(SQL_WVARCHAR);
    ApproxToCharCvt<double, true> wide;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(wide).Convert(*source.data, *wvarchar.data),
                  Range(APPROX_TO_CHAR_CVT_NO_SIDE));

    source.Set(0.5);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(wide).Convert(*source.data, *wvarchar.data), OK);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(wvarchar.data->GetBuffer()), 3), u"0.5");
    EXPECT_EQ(wvarchar.data->GetLength(), 6U);
    EXPECT_EQ(wvarchar.data->GetFullLength(), 6U);

    CBuffer parameter(SQL_C_FLOAT, 4);
    parameter.Set(2.5F);
    Cell target = MakeCell(SQL_VARCHAR);
    ApproxToCharCvt<float, false> fromParameter;
    ExpectOutcome(static_cast<ICToSqlConverter&>(fromParameter).Convert(parameter.value, *target.data), OK);
    EXPECT_EQ(target.Text(), "2.5");
}

TEST(ApproxToCharCvt, NullSourceLeavesLengthsAlone) {
    Cell source = MakeCell(SQL_REAL);
    source.data->SetNull(true);
    CBuffer target(SQL_C_CHAR, 8);
    target.value.SetConvertedLength(-9);
    ApproxToCharCvt<float, false> converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
    EXPECT_TRUE(target.value.IsNull());
    EXPECT_EQ(target.value.GetConvertedLength(), -9);
}

}  // namespace
}  // namespace Orvex::Support::NumericTest
