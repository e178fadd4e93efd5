// Compiled as C++20 for std::chrono's civil calendar, the reference every day from year 1 on is checked
// against. Before year 1 the reference is the date type's own arithmetic, which the functions must
// follow day by day.
#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETDayCalculation.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace std::chrono;
using Support::TDWDate;

// Every day from year 1 to 9999 against the civil calendar.
TEST(ETDayCalculation, EveryDayMatchesTheCivilCalendar) {
    for (sys_days d = sys_days(year(1) / January / 1); d <= sys_days(year(9999) / December / 31);
         d += days(1)) {
        const year_month_day date(d);
        const auto y = static_cast<int16_t>(static_cast<int>(date.year()));
        const auto m = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
        const auto dd = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
        const auto expectedDayOfYear =
            static_cast<uint16_t>((d - sys_days(date.year() / January / 1)).count() + 1);
        const auto expectedWeekday = static_cast<uint16_t>(weekday(d).c_encoding());
        const uint16_t dayOfYear = ComputeDayOfYear(y, m, dd);
        const uint16_t dayOfWeek = ComputeDayOfWeek(y, m, dd);
        if (dayOfYear != expectedDayOfYear || dayOfWeek != expectedWeekday) {
            ADD_FAILURE() << y << "-" << m << "-" << dd << ": day " << dayOfYear << " weekday " << dayOfWeek;
            return;
        }
    }
}

// Walks the date type's successor from first to last: each step is the calendar's next day (no year
// 0), the weekday moves on by one, and the day of the year restarts at 1 on 1 January after ending the
// year at 365 or 366 by the date type's leap rule.
void ExpectDaysFollowTheDateType(const TDWDate& first, const TDWDate& last) {
    SCOPED_TRACE(first.ToString() + " to " + last.ToString());
    TDWDate previous = first;
    uint16_t previousWeekday = ComputeDayOfWeek(first.Year, first.Month, first.Day);
    uint16_t previousDayOfYear = ComputeDayOfYear(first.Year, first.Month, first.Day);
    while (previous < last) {
        const TDWDate next = previous.AddDays(1);
        const bool newMonth = next.Day == 1;
        const bool newYear = newMonth && next.Month == 1;
        const int16_t expectedYear =
            newYear ? static_cast<int16_t>(previous.Year == -1 ? 1 : previous.Year + 1) : previous.Year;
        const uint16_t expectedMonth = newYear ? 1 : (newMonth ? previous.Month + 1 : previous.Month);
        const uint16_t yearLength = TDWDate::IsLeapYear(previous.Year) ? 366 : 365;
        const uint16_t weekday = ComputeDayOfWeek(next.Year, next.Month, next.Day);
        const uint16_t dayOfYear = ComputeDayOfYear(next.Year, next.Month, next.Day);
        const bool ok = next.Year == expectedYear && next.Month == expectedMonth &&
                        (newMonth || next.Day == previous.Day + 1) && weekday == (previousWeekday + 1) % 7 &&
                        dayOfYear == (newYear ? 1 : previousDayOfYear + 1) &&
                        (!newYear || previousDayOfYear == yearLength);
        if (!ok) {
            ADD_FAILURE() << previous.ToString() << " -> " << next.ToString() << ": weekday " << weekday
                          << " day " << dayOfYear << " after day " << previousDayOfYear;
            return;
        }
        previous = next;
        previousWeekday = weekday;
        previousDayOfYear = dayOfYear;
    }
}

TEST(ETDayCalculation, YearsBeforeOneFollowTheDateTypesArithmetic) {
    const struct {
        const char* first;
        const char* last;
    } ranges[] = {
        {"-0010-01-01", "0010-12-31"},
        {"-4713-01-01", "-4695-12-31"},
        {"-0405-01-01", "-0395-12-31"},
        {"-0105-01-01", "-0095-12-31"},
    };
    for (const auto& range : ranges) {
        ExpectDaysFollowTheDateType(TDWDate(range.first, true), TDWDate(range.last, true));
    }
}

TEST(ETDayCalculation, KnownDatesAndRefusedFields) {
    struct Case {
        int16_t year;
        uint16_t month;
        uint16_t day;
        uint16_t dayOfYear;
        uint16_t dayOfWeek;
    };
    // Before year 1, counted back from Monday 0001-01-01 over years of 365 days and the leap years -4,
    // -8, ... (not -100, -200, -300; -400 again).
    const Case cases[] = {
        {2000, 3, 1, 61, 3}, {1900, 3, 1, 60, 4},  {2024, 2, 29, 60, 4},   {2004, 12, 31, 366, 5},
        {1, 1, 1, 1, 1},     {1970, 1, 1, 1, 4},   {9999, 12, 31, 365, 5}, {-1, 12, 31, 365, 0},
        {-1, 1, 1, 1, 0},    {-1, 3, 1, 60, 3},    {-4, 2, 29, 60, 6},     {-4, 3, 1, 61, 0},
        {-100, 3, 1, 60, 6}, {-400, 2, 29, 60, 4}, {-4713, 1, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(ComputeDayOfYear(c.year, c.month, c.day), c.dayOfYear);
        EXPECT_EQ(ComputeDayOfWeek(c.year, c.month, c.day), c.dayOfWeek);
    }
    for (const uint16_t month : {0, 13, 65535}) {
        Testing::ExpectInvalidArgument([&] { ComputeDayOfYear(2000, month, 1); });
        Testing::ExpectInvalidArgument([&] { ComputeDayOfWeek(2000, month, 1); });
    }
    // The calendar has no year 0.
    Testing::ExpectInvalidArgument([&] { ComputeDayOfYear(0, 12, 31); });
    Testing::ExpectInvalidArgument([&] { ComputeDayOfWeek(0, 1, 1); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
