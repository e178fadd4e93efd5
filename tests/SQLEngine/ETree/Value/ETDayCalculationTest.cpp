// Compiled as C++20 for std::chrono's civil calendar, the reference every day is checked against.
#include <chrono>
#include <cstdint>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETDayCalculation.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace std::chrono;

// Every day from year -10 to 9999, across year 0 and year 1, against the civil calendar.
TEST(ETDayCalculation, EveryDayMatchesTheCivilCalendar) {
    for (sys_days d = sys_days(year(-10) / January / 1); d <= sys_days(year(9999) / December / 31);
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

TEST(ETDayCalculation, KnownDatesAndRefusedMonths) {
    struct Case {
        int16_t year;
        uint16_t month;
        uint16_t day;
        uint16_t dayOfYear;
        uint16_t dayOfWeek;
    };
    const Case cases[] = {
        {2000, 3, 1, 61, 3}, {1900, 3, 1, 60, 4}, {2024, 2, 29, 60, 4},   {2004, 12, 31, 366, 5},
        {1, 1, 1, 1, 1},     {1970, 1, 1, 1, 4},  {9999, 12, 31, 365, 5}, {0, 12, 31, 366, 0},
        {-4, 3, 1, 61, 5},   {-1, 3, 1, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ComputeDayOfYear(c.year, c.month, c.day), c.dayOfYear);
        EXPECT_EQ(ComputeDayOfWeek(c.year, c.month, c.day), c.dayOfWeek);
    }
    for (const uint16_t month : {0, 13, 65535}) {
        Testing::ExpectInvalidArgument([&] { ComputeDayOfYear(2000, month, 1); });
        Testing::ExpectInvalidArgument([&] { ComputeDayOfWeek(2000, month, 1); });
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
