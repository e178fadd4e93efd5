// Fitting exact values to a NUMERIC or DECIMAL type, and their text.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"
#include "Support/TypedDataWrapper/Conversions/ExactToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToWCharCvt.h"
#include "tests/Support/TypedDataWrapper/Conversions/NumericConversionTestSupport.h"

namespace Orvex::Support::NumericTest {
namespace {

constexpr int32_t EXACT_NUMERIC_CONVERSION_ABOVE = CONV_RANGE_ABOVE_MAXIMUM;
constexpr int32_t EXACT_NUMERIC_CONVERSION_BELOW = CONV_RANGE_BELOW_MINIMUM;
constexpr int32_t EXACT_NUMERIC_CONVERSION_NO_SIDE = CONV_RANGE_UNKNOWN;

// Restores the start-up defaults whatever a test switched.
class ExactNumericText : public ::testing::Test {
protected:
    void TearDown() override {
        SetExactNumericLeadingZero(false);
        SetExactNumericZeroAsSingleDigit(true);
    }
};

TEST(ExactToExactCvt, FitsScaleThenPrecision) {
    struct Case {
        const char* value;
        int16_t sourcePrecision, sourceScale, precision, scale;
        Outcome expected;
        const char* stored;
    };
    const Case cases[] = {
        {"123.456", 6, 3, 5, 2, Fraction(CONV_TRUNCATED_FROM_NON_NEGATIVE), "123.45"},
        {"-123.456", 6, 3, 5, 2, Fraction(CONV_TRUNCATED_FROM_NEGATIVE), "-123.45"},
        {"123.450", 6, 3, 5, 2, OK, "123.45"},
        {"-1.239", 4, 3, 5, 2, Fraction(CONV_TRUNCATED_FROM_NEGATIVE), "-1.23"},
        {"12345.6", 6, 1, 5, 2, Range(EXACT_NUMERIC_CONVERSION_ABOVE), nullptr},
        {"-12345.6", 6, 1, 5, 2, Range(EXACT_NUMERIC_CONVERSION_BELOW), nullptr},
        // 1234.50 has six digits: a NUMERIC(5,2) cannot hold it even though the source had five.
        {"1234.5", 5, 1, 5, 2, Range(EXACT_NUMERIC_CONVERSION_ABOVE), nullptr},
        {"123.4", 5, 1, 5, 2, OK, "123.40"},
        {"0.0000001", 8, 7, 38, 30, OK, "0.000000100000000000000000000000"},
        {"12345678901234567890.123456789", 29, 9, 38, 4, Fraction(CONV_TRUNCATED_FROM_NON_NEGATIVE),
         "12345678901234567890.1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Cell source = MakeExactCell(c.sourcePrecision, c.sourceScale, c.value);
        Cell target = MakeExactCell(c.precision, c.scale);
        ExactToExactCvt converter;
        ExpectOutcome(converter.Convert(*source.data, *target.data), c.expected);
        EXPECT_EQ(target.data->GetFullLength(), 38U);
        if (c.stored != nullptr) {
            EXPECT_EQ(ExactText(target.Get<TDWExactNumericType>()), c.stored);
        }
    }
}

TEST(ExactToExactCvt, ScalingBeyondTheValueIsOutOfRangeOnItsSide) {
    const std::string seventy(70, '9');
    Cell source = MakeExactCell(70, 0, seventy.c_str());
    Cell target = MakeExactCell(80, 10);
    ExactToExactCvt converter;
    ExpectOutcome(converter.Convert(*source.data, *target.data), Range(EXACT_NUMERIC_CONVERSION_ABOVE));
    source.Set(TDWExactNumericType(("-" + seventy).c_str(), true));
    ExpectOutcome(converter.Convert(*source.data, *target.data), Range(EXACT_NUMERIC_CONVERSION_BELOW));
}

struct ExactNumericConversionTextCase {
    const char* value;
    bool leadingZero;
    bool zeroAsSingleDigit;
    const char* text;
};

TEST_F(ExactNumericText, FollowsTheSwitchesIntoCharacterBuffers) {
    const ExactNumericConversionTextCase cases[] = {
        {"123.45", false, true, "123.45"}, {"1.50", false, true, "1.50"}, {"-0.5", false, true, "-.5"},
        {"-0.5", true, true, "-0.5"},      {"0.05", false, true, ".05"},  {"0.05", true, true, "0.05"},
        {"0.00", false, true, "0"},        {"0.00", false, false, ".00"}, {"0.00", true, false, "0.00"},
        {"12e3", false, true, "12000"},    {"-7", false, true, "-7"},     {"0", false, false, "0"},
    };
    for (const ExactNumericConversionTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.leadingZero ? " leading" : "") +
                     (c.zeroAsSingleDigit ? " single" : ""));
        SetExactNumericLeadingZero(c.leadingZero);
        SetExactNumericZeroAsSingleDigit(c.zeroAsSingleDigit);
        Cell source = MakeExactCell(38, 2);
        source.Set(TDWExactNumericType(c.value, true));
        CBuffer target(SQL_C_CHAR, 64);
        ExactToCharCvt converter;
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
        EXPECT_EQ(std::string(target.bytes.c_str()), c.text);
        EXPECT_EQ(target.value.GetConvertedLength(), static_cast<int64_t>(std::strlen(c.text)));
        EXPECT_EQ(target.value.GetLength(), static_cast<int64_t>(std::strlen(c.text)) + 1);
    }
}

TEST_F(ExactNumericText, CutsOnlyFractionDigitsToTheRoom) {
    struct Case {
        const char* value;
        int64_t room;
        Outcome expected;
        const char* written;
    };
    const Case cases[] = {
        {"123.45", 7, OK, "123.45"},
        {"123.45", 6, Code(CONV_STRING_RIGHT_TRUNCATED), "123.4"},
        {"123.45", 5, Code(CONV_STRING_RIGHT_TRUNCATED), "123"},
        {"123.45", 4, Range(EXACT_NUMERIC_CONVERSION_NO_SIDE), nullptr},
        {"-123.45", 5, Range(EXACT_NUMERIC_CONVERSION_NO_SIDE), nullptr},
        {"-123.45", 6, Code(CONV_STRING_RIGHT_TRUNCATED), "-123"},
        {"0.00", 2, OK, "0"},
        {"0.00", 1, Range(EXACT_NUMERIC_CONVERSION_NO_SIDE), nullptr},
        {"12e3", 5, Range(EXACT_NUMERIC_CONVERSION_NO_SIDE), nullptr},
        {"1", 0, Range(EXACT_NUMERIC_CONVERSION_NO_SIDE), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + std::to_string(c.room));
        Cell source = MakeExactCell(38, 2);
        source.Set(TDWExactNumericType(c.value, true));
        CBuffer target(SQL_C_CHAR, c.room);
        ExactToCharCvt converter;
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                      c.expected);
        EXPECT_TRUE(target.GuardIntact());
        const std::string whole = TDWExactNumericType(c.value, true).GetSign() == 2 ? "0" : c.value;
        if (c.written != nullptr) {
            EXPECT_EQ(std::string(target.bytes.c_str()), c.written);
            EXPECT_EQ(target.value.GetLength(), static_cast<int64_t>(std::strlen(c.written)) + 1);
            EXPECT_EQ(target.value.GetConvertedLength(), static_cast<int64_t>(whole.size()));
        } else {
            EXPECT_EQ(target.bytes[0], '#');
        }
    }
}

TEST_F(ExactNumericText, WideBufferReportsTheWholeLength) {
    UseUtf16WideText();
    Cell source = MakeExactCell(5, 2, "123.45");
    CBuffer target(SQL_C_WCHAR, 12);
    ExactToWCharCvt converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value),
                  Code(CONV_STRING_RIGHT_TRUNCATED));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(target.bytes.data()), 5), u"123.4");
    EXPECT_EQ(target.bytes.substr(10, 2), std::string(2, '\0'));
    EXPECT_EQ(target.value.GetLength(), 12);
    EXPECT_EQ(target.value.GetConvertedLength(), 12);
    EXPECT_TRUE(target.GuardIntact());

    CBuffer tiny(SQL_C_WCHAR, 7);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, tiny.value),
                  Range(EXACT_NUMERIC_CONVERSION_NO_SIDE));
    EXPECT_TRUE(tiny.GuardIntact());
}

TEST_F(ExactNumericText, CharacterValues) {
    UseUtf16WideText();
    Cell source = MakeExactCell(5, 2, "123.45");
    // Narrow values are not cut below 128 bytes, whatever the column's length.
    Cell varchar = MakeCell(SQL_VARCHAR);
    varchar.metadata->SetLengthOrIntervalPrecision(3);
    ExactToCharCvt narrow;
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(narrow).Convert(*source.data, *varchar.data), OK);
    EXPECT_EQ(varchar.Text(), "123.45");
    EXPECT_EQ(varchar.data->GetFullLength(), 6U);

    ExactToWCharCvt wide;
    Cell wvarchar = MakeCell(SQL_WVARCHAR);
    wvarchar.metadata->SetLengthOrIntervalPrecision(3);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(wide).Convert(*source.data, *wvarchar.data),
                  Range(EXACT_NUMERIC_CONVERSION_NO_SIDE));
    wvarchar.metadata->SetLengthOrIntervalPrecision(4);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(wide).Convert(*source.data, *wvarchar.data),
                  Code(CONV_STRING_RIGHT_TRUNCATED));
    const uint64_t width = static_cast<uint64_t>(wvarchar.data->GetLength()) / 3;
    EXPECT_EQ(wvarchar.data->GetFullLength(), 6 * width);
    wvarchar.metadata->SetLengthOrIntervalPrecision(40);
    ExpectOutcome(static_cast<ISqlToSqlConverter&>(wide).Convert(*source.data, *wvarchar.data), OK);
    EXPECT_EQ(wvarchar.data->GetLength(), 6 * width);
}

TEST_F(ExactNumericText, LargeExponentsAndNullSources) {
    Cell source = MakeExactCell(38, 0);
    source.Set(TDWExactNumericType("5e-300", true));
    CBuffer target(SQL_C_CHAR, 400);
    ExactToCharCvt converter;
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
    EXPECT_EQ(std::string(target.bytes.c_str()), "." + std::string(299, '0') + "5");

    source.data->SetNull(true);
    CBuffer untouched(SQL_C_CHAR, 8);
    ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, untouched.value), OK);
    EXPECT_TRUE(untouched.value.IsNull());
    EXPECT_EQ(untouched.bytes[0], '#');
}

// The text spelled out from the digit string the value was parsed from: the slow, obvious form that
// every value, narrow or as wide as the parser takes, must come out as.
std::string ExactNumericExpectedText(bool negative, const std::string& digits, int scale, bool leadingZero,
                                     bool zeroAsSingleDigit) {
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (zero && zeroAsSingleDigit) {
        return "0";
    }
    if (scale == 0) {
        return (negative && !zero ? "-" : "") + digits;
    }
    const std::string padded =
        std::string(std::max<size_t>(scale + 1, digits.size()) - digits.size(), '0') + digits;
    std::string whole = padded.substr(0, padded.size() - scale);
    if (whole == "0" && !leadingZero) {
        whole.clear();
    }
    return (negative && !zero ? "-" : "") + whole + "." + padded.substr(padded.size() - scale);
}

TEST_F(ExactNumericText, MatchesTheSpelledOutDigitsForAnyWidthAndScale) {
    std::mt19937_64 random(20261217);
    // Edges of 64 and 128 bits, where the text's digits come from different arithmetic.
    std::vector<std::string> digitStrings = {"0",
                                             "9",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "170141183460469231731687303715884105727",
                                             "170141183460469231731687303715884105728",
                                             "999999999999999999999999999999999999999",
                                             std::string(72, '9')};
    for (int i = 0; i < 2000; ++i) {
        std::string digits(1 + random() % 40, '0');
        for (char& digit : digits) {
            digit = static_cast<char>('0' + random() % 10);
        }
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        digitStrings.push_back(digits);
    }
    for (size_t i = 0; i < digitStrings.size(); ++i) {
        const std::string& digits = digitStrings[i];
        const int scale = static_cast<int>(i % 3 == 0 ? random() % 140 : random() % 12);
        const bool negative = i % 2 == 1;
        const bool leadingZero = i % 5 == 0;
        const bool zeroAsSingleDigit = i % 7 != 0;
        const std::string expected =
            ExactNumericExpectedText(negative, digits, scale, leadingZero, zeroAsSingleDigit);
        SCOPED_TRACE(expected);
        SetExactNumericLeadingZero(leadingZero);
        SetExactNumericZeroAsSingleDigit(zeroAsSingleDigit);
        Cell source = MakeExactCell(72, 0);
        // Plain text keeps every digit of the scale; an exponent would drop trailing zeros.
        source.Set(TDWExactNumericType(ExactNumericExpectedText(negative, digits, scale, true, false).c_str(),
                                       true));
        CBuffer target(SQL_C_CHAR, 256);
        ExactToCharCvt converter;
        ExpectOutcome(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, target.value), OK);
        EXPECT_EQ(std::string(target.bytes.c_str()), expected);
        EXPECT_EQ(target.value.GetConvertedLength(), static_cast<int64_t>(expected.size()));
    }
}

TEST_F(ExactNumericText, StartUpPropertiesSetTheSwitches) {
    SetExactNumericSwitchesFromProperties(1, 0);
    EXPECT_TRUE(GetExactNumericLeadingZero());
    EXPECT_FALSE(GetExactNumericZeroAsSingleDigit());
    SetExactNumericSwitchesFromProperties(0, 1);
    EXPECT_FALSE(GetExactNumericLeadingZero());
    EXPECT_TRUE(GetExactNumericZeroAsSingleDigit());
}

}  // namespace
}  // namespace Orvex::Support::NumericTest
