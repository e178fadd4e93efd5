#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <ctime>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/SupportException.h"

namespace Orvex::Support {
namespace {

TEST(TDWTimestamp, ParsesDateTimeAndTimeOnlyTexts) {
    struct Case {
        const char* text;
        const char* expected;  // ToString(9), or "!key" for a failure in throwing mode
        const char* param;
    };
    constexpr Case kCases[] = {
        {"2020-01-02", "2020-01-02 00:00:00", ""},
        {"2020-01-02 03:04:05.5", "2020-01-02 03:04:05.500000000", ""},
        {"2020-01-02 03:04:05.", "2020-01-02 03:04:05", ""},
        {"2020-01-02 ", "2020-01-02 00:00:00", ""},
        {"-0044-03-15 12:00:00", "-0044-03-15 12:00:00", ""},
        {"2020-01-02T03:04:05", "!InvalidTimestampFormat", "T03:04:05"},
        {"2020-01-02 03:04", "!InvalidTimestampFormat", "03:04"},
        {"2020-01-02 03:04:05.x", "!InvalidTimestampValue", "03:04:05.x"},
        {"2020-01-0", "!InvalidTimestampFormat", "2020-01-0"},
        {"2020-+1-02", "!InvalidTimestampValue", "2020-+1-02"},
        {"2020-0x-02", "!InvalidTimestampValue", "2020-0x-02"},
        {"2020-02-30 00:00:00", "!InvalidTimestampValue", "2020-02-30 00:00:00"},
        {"abc", "!InvalidTimestampFormat", "abc"},
        {"3:04:05", "!InvalidTimestampFormat", "3:04:05"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string expected = c.expected;
        if (expected[0] == '!') {
            ExpectThrows<SupportException>([&] { TDWTimestamp(c.text, true); }, expected.c_str() + 1,
                                           {c.param});
            EXPECT_FALSE(TDWTimestamp(c.text, false).IsValid());
        } else {
            EXPECT_EQ(TDWTimestamp(c.text, true).ToString(9), expected);
        }
    }

    // A time alone takes today's local date.
    const std::time_t before = std::time(nullptr);
    const TDWTimestamp timeOnly("03:04:05", true);
    const std::time_t after = std::time(nullptr);
    std::tm local{};
    bool matched = false;
    for (std::time_t t : {before, after}) {
        localtime_r(&t, &local);
        matched = matched || (timeOnly.Year == local.tm_year + 1900 && timeOnly.Month == local.tm_mon + 1 &&
                              timeOnly.Day == local.tm_mday);
    }
    EXPECT_TRUE(matched) << timeOnly.ToString(0);
    EXPECT_EQ(timeOnly.Hour, 3);

    // A date alone keeps the time an instance already had.
    TDWTimestamp keeps(2000, 1, 1, 7, 8, 9, 10);
    keeps.Parse("2020-01-02", true);
    EXPECT_EQ(keeps.ToString(9), "2020-01-02 07:08:09.000000010");
}

TEST(TDWTimestamp, TextFormAndFieldChecks) {
    EXPECT_EQ(TDWTimestamp(2020, 1, 2, 3, 4, 5, 0).ToString(3), "2020-01-02 03:04:05");
    EXPECT_EQ(TDWTimestamp(2020, 1, 2, 3, 4, 5, 5).ToString(3), "2020-01-02 03:04:05.000");
    EXPECT_EQ(TDWTimestamp(2020, 1, 2, 3, 4, 5, 120000000).ToString(3), "2020-01-02 03:04:05.120");
    EXPECT_EQ(TDWTimestamp(5, 1, 2, 3, 4, 5, 0).ToString(0), "0005-01-02 03:04:05");
    ExpectThrows<SupportException>([] { TDWTimestamp(2019, 2, 29, 0, 0, 0, 0); }, "InvalidDatetimeValue", {});
    ExpectThrows<SupportException>([] { TDWTimestamp(2019, 2, 28, 24, 0, 0, 0); }, "InvalidDatetimeValue",
                                   {});
}

TEST(TDWTimestamp, DayArithmeticMovesTheDateAndKeepsTheTime) {
    const TDWTimestamp start(2020, 2, 28, 23, 59, 59, 1);
    EXPECT_EQ(start.AddDays(2).ToString(9), "2020-03-01 23:59:59.000000001");
    EXPECT_EQ(start.SubtractDays(59).ToString(0), "2019-12-31 23:59:59");
    EXPECT_EQ(start.AddDays(2).GetDayDifference(start), 2.0);
    ExpectThrows<SupportException>([&] { start.AddDays(INT64_MAX); }, "InvalidDateValue", {"2020-02-28"});

    TDWTimestamp invalid = start;
    invalid.Day = 31;
    ExpectThrows<SupportException>([&] { invalid.AddDays(1); }, "InvalidDatetimeValue", {});
    ExpectThrows<SupportException>([&] { start.GetDayDifference(invalid); }, "InvalidDatetimeValue", {});
}

TEST(TDWTimestamp, NegateAndOrder) {
    TDWTimestamp value(44, 3, 15, 1, 2, 3, 4);
    value.Negate();
    EXPECT_EQ(value.ToString(9), "-0044-03-15 01:02:03.000000004");
    TDWTimestamp far(5000, 1, 1, 0, 0, 0, 0);
    ExpectThrows<SupportException>([&] { far.Negate(); }, "InvalidTimestampValue", {"-5000-01-01 00:00:00"});
    EXPECT_EQ(far.Year, 5000);

    EXPECT_LT(TDWTimestamp(-1, 12, 31, 23, 59, 59, 0), TDWTimestamp(1, 1, 1, 0, 0, 0, 0));
    EXPECT_LT(TDWTimestamp(2020, 1, 1, 0, 0, 0, 1), TDWTimestamp(2020, 1, 1, 0, 0, 0, 2));
    EXPECT_NE(TDWTimestamp(2020, 1, 1, 0, 0, 0, 1), TDWTimestamp(2020, 1, 1, 0, 0, 0, 2));
    EXPECT_EQ(TDWTimestamp(2020, 1, 1, 0, 0, 0, 1), TDWTimestamp("2020-01-01 00:00:00.000000001", true));
}

}  // namespace
}  // namespace Orvex::Support
