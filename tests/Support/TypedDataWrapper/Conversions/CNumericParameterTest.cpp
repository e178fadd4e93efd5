// SQL_NUMERIC_STRUCT parameters into NUMERIC, DECIMAL and character values.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/Conversions/CNumericToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CNumericToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/ConvertNumericStructToExactNumeric.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"
#include "tests/Support/TypedDataWrapper/Conversions/NumericConversionTestSupport.h"

namespace Orvex::Support::NumericTest {
namespace {

struct CNumericParameterParameter {
    explicit CNumericParameterParameter(const SQL_NUMERIC_STRUCT& numeric, int16_t descriptorScale = 0)
        : buffer(SQL_C_NUMERIC, sizeof(SQL_NUMERIC_STRUCT)) {
        buffer.Set(numeric);
        buffer.value.GetMetadata().SetScale(descriptorScale);
    }
    CBuffer buffer;
};

TEST(CNumericToExactCvt, ReadsTheDescriptorScaleAndFitsTheTarget) {
    struct Case {
        SQL_NUMERIC_STRUCT numeric;
        int16_t descriptorScale, precision, scale;
        Outcome expected;
        const char* stored;
    };
    const Case cases[] = {
        {MakeNumericStruct(5, 2, 1, 12345), 2, 5, 2, OK, "123.45"},
        {MakeNumericStruct(5, 2, 0, 12345), 2, 5, 2, OK, "-123.45"},
        {MakeNumericStruct(5, 2, 2, 12345), 2, 5, 2, OK, "123.45"},
        // Lost fraction digits of a parameter are an error.
        {MakeNumericStruct(5, 2, 1, 12345), 2, 5, 1, Range(CONV_RANGE_UNKNOWN), nullptr},
        {MakeNumericStruct(5, 2, 1, 12345), 3, 6, 3, OK, "12.345"},
        {MakeNumericStruct(5, 0, 1, 12345), 0, 4, 0, Range(CONV_RANGE_ABOVE_MAXIMUM), nullptr},
        // The application's precision byte does not let a too-long value through.
        {MakeNumericStruct(1, 0, 1, 100000), 0, 3, 0, Range(CONV_RANGE_ABOVE_MAXIMUM), nullptr},
        {MakeNumericStruct(5, 0, 1, 0), 0, 5, 2, OK, "0.00"},
    };
    for (const Case& c : cases) {
        CNumericParameterParameter parameter(c.numeric, c.descriptorScale);
        Cell target = MakeExactCell(c.precision, c.scale);
        CNumericToExactCvt converter;
        ExpectOutcome(converter.Convert(parameter.buffer.value, *target.data), c.expected);
        EXPECT_EQ(target.data->GetFullLength(), 38U);
        if (c.stored != nullptr) {
            EXPECT_EQ(ExactText(target.Get<TDWExactNumericType>()), c.stored);
        }
    }
}

TEST(CNumericToExactCvt, FullMagnitudeSurvivesNegation) {
    SQL_NUMERIC_STRUCT numeric{};
    numeric.precision = 39;
    numeric.sign = 0;
    for (auto& byte : numeric.val) {
        byte = 0xFF;
    }
    TDWExactNumericType value;
    EXPECT_EQ(ConvertNumericStructToExactNumeric(numeric, 0, value, nullptr), nullptr);
    EXPECT_EQ(ExactText(value), "-340282366920938463463374607431768211455");
}

class CNumericToCharCvtTest : public ::testing::Test {
protected:
    void TearDown() override { SetExactNumericLeadingZero(false); }

    static std::string Narrow(const SQL_NUMERIC_STRUCT& numeric) {
        CNumericParameterParameter parameter(numeric);
        Cell target = MakeCell(SQL_VARCHAR);
        target.metadata->SetLengthOrIntervalPrecision(2);
        CNumericToCharCvt<true> converter;
        EXPECT_EQ(converter.Convert(parameter.buffer.value, *target.data), nullptr);
        const std::string text = target.Text();
        EXPECT_EQ(target.data->GetFullLength(), text.size());
        return text;
    }
};

TEST_F(CNumericToCharCvtTest, TextAtTheStructureScale) {
    EXPECT_EQ(Narrow(MakeNumericStruct(5, 2, 1, 12345)), "123.45");
    EXPECT_EQ(Narrow(MakeNumericStruct(5, 2, 0, 12345)), "-123.45");
    EXPECT_EQ(Narrow(MakeNumericStruct(1, 3, 1, 5)), ".005");
    EXPECT_EQ(Narrow(MakeNumericStruct(1, 2, 1, 0)), ".00");
    EXPECT_EQ(Narrow(MakeNumericStruct(1, 0, 1, 0)), "0");
    EXPECT_EQ(Narrow(MakeNumericStruct(1, -2, 1, 5)), "500");
    SetExactNumericLeadingZero(true);
    EXPECT_EQ(Narrow(MakeNumericStruct(1, 3, 1, 5)), "0.005");
    EXPECT_EQ(Narrow(MakeNumericStruct(1, 2, 1, 0)), "0.00");
}

TEST_F(CNumericToCharCvtTest, LongestTextsFitTheirRoom) {
    SQL_NUMERIC_STRUCT numeric{};
    numeric.sign = 0;
    for (auto& byte : numeric.val) {
        byte = 0xFF;
    }
    numeric.scale = static_cast<SQLSCHAR>(-128);
    EXPECT_EQ(Narrow(numeric), "-340282366920938463463374607431768211455" + std::string(128, '0'));
    numeric.scale = 127;
    SetExactNumericLeadingZero(true);
    EXPECT_EQ(Narrow(numeric),
              "-0." + std::string(127 - 39, '0') + "340282366920938463463374607431768211455");
}

TEST_F(CNumericToCharCvtTest, OtherEncodingsAndNull) {
    UseUtf16WideText();
    CNumericParameterParameter parameter(MakeNumericStruct(5, 2, 1, 12345));
    Cell target = MakeCell(SQL_WVARCHAR);
    CNumericToCharCvt<false> converter;
    EXPECT_EQ(converter.Convert(parameter.buffer.value, *target.data), nullptr);
    EXPECT_EQ(target.data->GetLength(), 12U);
    EXPECT_EQ(target.data->GetFullLength(), 12U);

    parameter.buffer.value.SetNull(true);
    Cell untouched = MakeCell(SQL_VARCHAR);
    CNumericToCharCvt<true> narrow;
    EXPECT_EQ(narrow.Convert(parameter.buffer.value, *untouched.data), nullptr);
    EXPECT_TRUE(untouched.data->IsNull());
    EXPECT_EQ(untouched.data->GetLength(), 0U);
}

}  // namespace
}  // namespace Orvex::Support::NumericTest
