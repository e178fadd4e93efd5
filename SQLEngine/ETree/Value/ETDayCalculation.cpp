#include "SQLEngine/ETree/Value/ETDayCalculation.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDayCalculationUnit = "ETree\\Value\\ETDayCalculation";

// The date type's day number of the date; a month or year the calendar has not is refused.
int64_t CheckedDayNumber(int16_t year, uint16_t month, uint16_t day) {
    if (month < 1 || month > 12 || year == 0) {
        ThrowSEInvalidArgument(kETDayCalculationUnit, __LINE__);
    }
    return Support::TDWDate::ComputeDayNumber(year, month, day);
}

// Day 0 of the numbering, 1899-12-30, is a Saturday.
constexpr int64_t kWeekdayOfDayZero = 6;

}  // namespace

uint16_t ComputeDayOfYear(int16_t year, uint16_t month, uint16_t day) {
    return static_cast<uint16_t>(CheckedDayNumber(year, month, day) -
                                 Support::TDWDate::ComputeDayNumber(year, 1, 1) + 1);
}

uint16_t ComputeDayOfWeek(int16_t year, uint16_t month, uint16_t day) {
    const int64_t weekday = (CheckedDayNumber(year, month, day) + kWeekdayOfDayZero) % 7;
    return static_cast<uint16_t>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace Orvex::SQLEngine
