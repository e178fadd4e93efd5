#include "Support/TypedDataWrapper/TDWTime.h"

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/SupportException.h"

namespace Orvex::Support {
namespace {

TEST(TDWTime, ParsesItsTextForm) {
    struct Case {
        const char* text;
        const char* expected;  // ToString(9), or "!key" for a failure in throwing mode
    };
    constexpr Case kCases[] = {
        {"12:34:56", "12:34:56"},
        {"12:34:56.7", "12:34:56.700000000"},
        {"12:34:56.123456789", "12:34:56.123456789"},
        {"00:00:00.000000001", "00:00:00.000000001"},
        {"23:59:61", "23:59:61"},
        {"12:34:56.1234567890", "!InvalidTimeFormat"},
        {"12:34", "!InvalidTimeFormat"},
        {"12-34-56", "!InvalidTimeFormat"},
        {"12:34:56,", "!InvalidTimeValue"},
        {"12:34:56.", "12:34:56"},  // a seconds value may end in a bare point
        {"12:34:56.12a", "!InvalidTimeValue"},
        {"+1:34:56", "!InvalidTimeValue"},
        {"12:+4:56", "!InvalidTimeValue"},
        {"-1:34:56", "!InvalidTimeValue"},
        {"1x:34:56", "!InvalidTimeValue"},
        {"24:00:00", "!InvalidTimeValue"},  // parses, but the constructor rejects it
        {"23:59:62", "!InvalidTimeValue"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string expected = c.expected;
        if (expected[0] == '!') {
            ExpectThrows<SupportException>([&] { TDWTime(c.text, true); }, expected.c_str() + 1, {c.text});
            EXPECT_FALSE(TDWTime(c.text, false).IsValid());
        } else {
            EXPECT_EQ(TDWTime(c.text, true).ToString(9), expected);
            EXPECT_EQ(TDWTime(orvex_wstring(c.text), true).ToString(9), expected);
        }
    }
    TDWTime time;
    time.Parse("25:00:00", true);
    EXPECT_EQ(time.Hour, 25) << "the parser itself does not check ranges";
    time.Parse("bad", false);
    EXPECT_EQ(time.Fraction, 4294967295u);
    ExpectThrows<SupportException>([] { TDWTime(24, 0, 0, 0); }, "InvalidDatetimeValue", {});
    ExpectThrows<SupportException>([] { TDWTime(1, 0, 0, 1000000000); }, "InvalidDatetimeValue", {});
}

TEST(TDWTime, FractionDigitsAreCutNotRounded) {
    const TDWTime time(1, 2, 3, 123456789);
    EXPECT_EQ(time.ToString(3), "01:02:03.123");
    EXPECT_EQ(time.ToString(0), "01:02:03");
    EXPECT_EQ(TDWTime(1, 2, 3, 5).ToString(3), "01:02:03.000");
    EXPECT_EQ(TDWTime(1, 2, 3, 999999999).ToString(1), "01:02:03.9");
    EXPECT_EQ(TDWTime(1, 2, 3, 0).ToString(9), "01:02:03");
}

TEST(TDWTime, DifferenceIsExactAndSigned) {
    const TDWHourSecondInterval forward = TDWTime(10, 0, 0, 0) - TDWTime(9, 59, 58, 500000000);
    EXPECT_EQ(forward.ToString(), "0:00:01.500000000");
    EXPECT_FALSE(forward.IsNegative);
    EXPECT_EQ(forward.Fraction, 500000000u);

    const TDWHourSecondInterval backward = TDWTime(0, 0, 0, 0) - TDWTime(23, 0, 0, 0);
    EXPECT_EQ(backward.Hour, 23u);
    EXPECT_TRUE(backward.IsNegative);

    const TDWHourSecondInterval widest = TDWTime(23, 59, 61, 999999999) - TDWTime(0, 0, 0, 0);
    EXPECT_EQ(widest.ToString(), "24:00:01.999999999");
    EXPECT_FALSE((TDWTime(5, 6, 7, 8) - TDWTime(5, 6, 7, 8)).IsNegative);
}

TEST(TDWTime, OrderIsFieldByField) {
    EXPECT_LT(TDWTime(1, 59, 59, 999999999), TDWTime(2, 0, 0, 0));
    EXPECT_LT(TDWTime(2, 0, 0, 0), TDWTime(2, 0, 0, 1));
    EXPECT_EQ(TDWTime(2, 0, 0, 1), TDWTime("02:00:00.000000001", true));
    EXPECT_GE(TDWTime(2, 0, 0, 1), TDWTime(2, 0, 0, 1));
    EXPECT_FALSE(TDWTime(2, 0, 0, 1) > TDWTime(2, 0, 0, 1));
}

}  // namespace
}  // namespace Orvex::Support
