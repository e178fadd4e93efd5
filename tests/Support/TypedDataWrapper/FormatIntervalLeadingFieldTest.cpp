#include "Support/TypedDataWrapper/FormatIntervalLeadingField.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/NumberConversionInvalidDataException.h"

namespace Orvex::Support {
namespace {

class FormatIntervalLeadingFieldTest : public testing::Test {
protected:
    void TearDown() override { SetIntervalLeadingZeroPadding(false); }
};

TEST_F(FormatIntervalLeadingFieldTest, PadsToTheLeadingPrecisionOnlyWhenSwitchedOn) {
    struct Case {
        uint32_t value;
        bool negative;
        uint64_t precision;
        uint16_t length;
        const char* padded;
        const char* plain;
    };
    const Case cases[] = {
        {5, false, 3, 5, "005", "5"},     {5, true, 3, 5, "-005", "-5"},
        {123, false, 2, 5, "123", "123"}, {123, true, 3, 5, "-123", "-123"},
        {0, false, 2, 4, "00", "0"},      {4294967295u, false, 10, 12, "4294967295", "4294967295"},
    };
    for (bool padding : {true, false}) {
        SetIntervalLeadingZeroPadding(padding);
        EXPECT_EQ(GetIntervalLeadingZeroPadding(), padding);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.padded) + (padding ? " padded" : " plain"));
            char buffer[16];
            std::memset(buffer, '#', sizeof(buffer));
            const char* text = FormatIntervalLeadingField(c.value, c.negative, c.precision, buffer, c.length);
            EXPECT_STREQ(text, padding ? c.padded : c.plain);
            EXPECT_EQ(buffer[c.length - 1], '\0');
            EXPECT_GE(text, buffer);
        }
    }
}

// A buffer one byte short must fail instead of writing the sign or zeros in front of it.
TEST_F(FormatIntervalLeadingFieldTest, TextThatDoesNotFitFailsWithoutWritingOutsideTheBuffer) {
    struct Case {
        uint32_t value;
        bool negative;
        uint64_t precision;
        uint16_t length;
        bool padding;
    };
    const Case cases[] = {
        {123, true, 3, 4, false},
        {5, false, 3, 3, true},
        {5, true, 3, 4, true},
        {12345, false, 2, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetIntervalLeadingZeroPadding(c.padding);
        char storage[24];
        std::memset(storage, '#', sizeof(storage));
        char* buffer = storage + 8;
        EXPECT_THROW(FormatIntervalLeadingField(c.value, c.negative, c.precision, buffer, c.length),
                     NumberConversionInvalidDataException);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(storage[i], '#');
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
