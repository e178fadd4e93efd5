#include "Support/TypedDataWrapper/TDWDate.h"

#include <chrono>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

void PrintTo(const TDWDate& in_date, std::ostream* out_stream) {
    *out_stream << in_date.ToString();
}

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, by the well-known civil-days formula; the
// reference for positive years, where the calendars agree.
int64_t DaysFromCivil(int64_t in_year, int64_t in_month, int64_t in_day) {
    in_year -= in_month <= 2;
    const int64_t era = (in_year >= 0 ? in_year : in_year - 399) / 400;
    const int64_t yearOfEra = in_year - era * 400;
    const int64_t dayOfYear = (153 * (in_month + (in_month > 2 ? -3 : 9)) + 2) / 5 + in_day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

const int64_t kDayZero = DaysFromCivil(1899, 12, 30);

// The slow month-by-month walk, one day at a time, as the calendar defines it: no year 0, and the
// leap rule on the signed year.
TDWDate StepDays(TDWDate in_date, int64_t in_days) {
    for (; in_days > 0; --in_days) {
        if (++in_date.Day > TDWDate::GetDaysInMonth(in_date.Year, in_date.Month)) {
            in_date.Day = 1;
            if (++in_date.Month > 12) {
                in_date.Month = 1;
                in_date.Year = in_date.Year == -1 ? 1 : in_date.Year + 1;
            }
        }
    }
    for (; in_days < 0; ++in_days) {
        if (--in_date.Day == 0) {
            if (--in_date.Month == 0) {
                in_date.Month = 12;
                in_date.Year = in_date.Year == 1 ? -1 : in_date.Year - 1;
            }
            in_date.Day = TDWDate::GetDaysInMonth(in_date.Year, in_date.Month);
        }
    }
    return in_date;
}

TEST(TDWDate, ValidityAndFieldConstructor) {
    struct Case {
        int16_t year;
        uint16_t month;
        uint16_t day;
        bool valid;
    };
    constexpr Case kCases[] = {
        {0, 1, 1, false},     {2019, 2, 29, false},   {10000, 1, 1, false}, {1900, 2, 29, false},
        {-4713, 1, 1, true},  {-4714, 12, 31, false}, {2000, 2, 29, true},  {9999, 12, 31, true},
        {-4, 2, 29, true},    {-100, 2, 29, false},   {-400, 2, 29, true},  {-1, 2, 29, false},
        {2021, 4, 31, false}, {2021, 0, 1, false},    {2021, 13, 1, false}, {2021, 1, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(TDWDate::IsValidDate(c.year, c.month, c.day), c.valid);
        if (c.valid) {
            EXPECT_NO_THROW(TDWDate(c.year, c.month, c.day));
        } else {
            ExpectThrows<SupportException>([&] { TDWDate(c.year, c.month, c.day); }, "InvalidDatetimeValue",
                                           {});
        }
    }
}

TEST(TDWDate, ParsesItsTextForm) {
    struct Case {
        const char* text;
        const char* expected;  // "!key" for a failure in throwing mode
    };
    constexpr Case kCases[] = {
        {"2020-01-01", "2020-01-01"},          {"-2020-01-01", "-2020-01-01"},
        {"-0044-03-15", "-0044-03-15"},        {"0005-06-07", "0005-06-07"},
        {"2020-01-01 ", "!InvalidDateFormat"}, {"2020/01/01", "!InvalidDateFormat"},
        {"2020-2-3", "!InvalidDateFormat"},    {"", "!InvalidDateFormat"},
        {"2020-0a-01", "!InvalidDateValue"},   {"20x0-01-01", "!InvalidDateValue"},
        {"2020-02-30", "!InvalidDateValue"},  // parses, but the constructor rejects it
        {"0000-01-01", "!InvalidDateValue"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::string expected = c.expected;
        if (expected[0] == '!') {
            ExpectThrows<SupportException>([&] { TDWDate(c.text, true); }, expected.c_str() + 1, {c.text});
            const TDWDate quiet(c.text, false);
            EXPECT_FALSE(quiet.IsValid());
        } else {
            EXPECT_EQ(TDWDate(c.text, true).ToString(), expected);
            EXPECT_EQ(TDWDate(orvex_wstring(c.text), true).ToString(), expected);
        }
    }
    TDWDate date;
    date.Parse("2020-02-30", true);
    EXPECT_EQ(date.Day, 30) << "the parser itself does not check ranges";
    date.Parse("20x0-01-01", false);
    EXPECT_EQ(date.Year, 32767);
    EXPECT_EQ(date.Month, 65535);
    ExpectThrows<SupportException>([&] { date.Parse(orvex_wstring(), true); }, "InvalidDateFormat", {""});
}

TEST(TDWDate, AddDaysAcrossMonthsYearsAndTheMissingYearZero) {
    struct Case {
        TDWDate from;
        int64_t days;
        TDWDate to;
    };
    const Case kCases[] = {
        {TDWDate(2020, 2, 28), 1, TDWDate(2020, 2, 29)},
        {TDWDate(2020, 2, 28), 2, TDWDate(2020, 3, 1)},
        {TDWDate(2020, 3, 1), -1, TDWDate(2020, 2, 29)},
        {TDWDate(-1, 12, 31), 1, TDWDate(1, 1, 1)},
        {TDWDate(1, 1, 1), -1, TDWDate(-1, 12, 31)},
        {TDWDate(-4, 2, 28), 1, TDWDate(-4, 2, 29)},
        {TDWDate(-4713, 1, 1), 0, TDWDate(-4713, 1, 1)},
        {TDWDate(2000, 1, 1), 36525, TDWDate(2100, 1, 1)},
        {TDWDate(9999, 12, 31), -3652058, TDWDate(1, 1, 1)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.from.ToString() + " + " + std::to_string(c.days));
        EXPECT_EQ(c.from.AddDays(c.days), c.to);
        EXPECT_EQ(c.to.SubtractDays(c.days), c.from);
    }
}

TEST(TDWDate, AddDaysOutsideTheSpanFailsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t days :
         {int64_t{1}, int64_t{23900000}, int64_t{5400000}, INT64_MAX, INT64_MIN, int64_t{-5400000}}) {
        SCOPED_TRACE(days);
        const TDWDate edge = days > 0 ? TDWDate(9999, 12, 31) : TDWDate(-4713, 1, 1);
        ExpectThrows<SupportException>([&] { edge.AddDays(days); }, "InvalidDateValue", {edge.ToString()});
    }
    // About 23.9 million days would bring a wrapped 16-bit year back into range.
    ExpectThrows<SupportException>([] { TDWDate(2000, 1, 1).AddDays(23936166); }, "InvalidDateValue",
                                   {"2000-01-01"});
    ExpectThrows<SupportException>([] { TDWDate(2000, 1, 1).SubtractDays(INT64_MIN); }, "InvalidDateValue",
                                   {"2000-01-01"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    TDWDate invalid;
    invalid.Month = 13;
    ExpectThrows<SupportException>([&] { invalid.AddDays(1); }, "InvalidDateValue", {"1900-13-01"});
}

TEST(TDWDate, AddDaysMatchesTheDayByDayWalk) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> year(-4713, 9999);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int64_t> days(-800, 800);
    for (int i = 0; i < 2000; ++i) {
        const int drawn = year(random);
        const int16_t y = static_cast<int16_t>(drawn == 0 ? 1 : drawn);
        const uint16_t m = static_cast<uint16_t>(month(random));
        const TDWDate from(y, m, static_cast<uint16_t>(1 + random() % TDWDate::GetDaysInMonth(y, m)));
        const int64_t n = days(random);
        const TDWDate expected = StepDays(from, n);
        if (!expected.IsValid()) {
            continue;
        }
        ASSERT_EQ(from.AddDays(n), expected) << from.ToString() << " + " << n;
        ASSERT_EQ(expected.GetDayDifference(from), static_cast<double>(n)) << from.ToString() << " + " << n;
    }
}

TEST(TDWDate, DayNumbersAgreeWithTheCivilCalendar) {
    EXPECT_EQ(TDWDate(1899, 12, 30).ToDayNumber(), 0.0);
    EXPECT_EQ(TDWDate(1899, 12, 31).ToDayNumber(), 1.0);
    EXPECT_EQ(TDWDate(1900, 1, 1).ToDayNumber(), 2.0);
    EXPECT_EQ(TDWDate(1900, 3, 1).ToDayNumber(), 61.0);
    EXPECT_EQ(TDWDate(2000, 1, 1).ToDayNumber(), 36526.0);
    EXPECT_EQ(TDWDate(2000, 3, 1).ToDayNumber(), 36586.0);
    EXPECT_EQ(TDWDate(2000, 3, 1).GetDayDifference(TDWDate(2000, 2, 28)), 2.0);

    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> year(1, 9999);
    std::uniform_int_distribution<int> month(1, 12);
    for (int i = 0; i < 20000; ++i) {
        const int16_t y = static_cast<int16_t>(year(random));
        const uint16_t m = static_cast<uint16_t>(month(random));
        const uint16_t d = static_cast<uint16_t>(1 + random() % TDWDate::GetDaysInMonth(y, m));
        ASSERT_EQ(TDWDate(y, m, d).ToDayNumber(), static_cast<double>(DaysFromCivil(y, m, d) - kDayZero))
            << y << "-" << m << "-" << d;
    }
}

TEST(TDWDate, NegateAndOrder) {
    TDWDate date(44, 3, 15);
    date.Negate();
    EXPECT_EQ(date.ToString(), "-0044-03-15");
    TDWDate leap(2000, 2, 29);
    ExpectThrows<SupportException>([&] { TDWDate(5000, 1, 1).Negate(); }, "InvalidDateValue",
                                   {"-5000-01-01"});
    leap.Negate();  // -2000 is a leap year too
    EXPECT_EQ(leap, TDWDate(-2000, 2, 29));

    EXPECT_LT(TDWDate(-2000, 12, 31), TDWDate(-1999, 1, 1));
    EXPECT_LT(TDWDate(2020, 1, 31), TDWDate(2020, 2, 1));
    EXPECT_GE(TDWDate(2020, 2, 1), TDWDate(2020, 2, 1));
    EXPECT_NE(TDWDate(2020, 2, 1), TDWDate(2020, 2, 2));
}

}  // namespace
}  // namespace Orvex::Support
