#include "SQLEngine/ETree/Value/ETDayCalculation.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDayCalculationUnit = "ETree\\Value\\ETDayCalculation";

// The days of a common year before the first of each month.
constexpr uint16_t kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
static_assert(sizeof(kDaysBeforeMonth) / sizeof(kDaysBeforeMonth[0]) == 12);

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Division rounded toward minus infinity, so that years before 1 count their leap days as later ones do.
int32_t FloorDivide(int32_t value, int32_t divisor) {
    const int32_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

uint16_t ComputeDayOfYear(int16_t year, uint16_t month, uint16_t day) {
    if (month < 1 || month > 12) {
        ThrowSEInvalidArgument(kETDayCalculationUnit, __LINE__);
    }
    const uint16_t leapDay = month > 2 && IsLeapYear(year) ? 1 : 0;
    return static_cast<uint16_t>(kDaysBeforeMonth[month - 1] + day + leapDay);
}

uint16_t ComputeDayOfWeek(int16_t year, uint16_t month, uint16_t day) {
    // Each year moves the weekday by its 365 days (1 mod 7), each leap year by one more; day 1 of year 1
    // is a Monday.
    const int32_t y = int32_t{year} - 1;
    const int32_t days = y + FloorDivide(y, 4) - FloorDivide(y, 100) + FloorDivide(y, 400) +
                         ComputeDayOfYear(year, month, day);
    const int32_t weekday = days % 7;
    return static_cast<uint16_t>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace Orvex::SQLEngine
