#include "Support/TypedDataWrapper/LocalClock.h"

#include <ctime>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support {
namespace {

TEST(LocalClock, FixedDateReachesTimeOnlyTimestampText) {
    LocalClock::FixLocalDate(-44, 3, 15);
    TDWTimestamp value("23:59:59.5", false);
    LocalClock::ReleaseLocalDate();
    EXPECT_EQ(value, TDWTimestamp(-44, 3, 15, 23, 59, 59, 500000000));
}

TEST(LocalClock, ReleasedClockFollowsTheSystemCalendar) {
    int16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    const std::time_t before = std::time(nullptr);
    LocalClock::GetLocalDate(year, month, day);
    std::tm local{};
    localtime_r(&before, &local);
    // A midnight between the two reads moves the day by one at most.
    EXPECT_EQ(year, local.tm_year + 1900 + (month == 1 && local.tm_mon == 11 ? 1 : 0));
    EXPECT_TRUE(month == local.tm_mon + 1 || day == 1);
}

}  // namespace
}  // namespace Orvex::Support
