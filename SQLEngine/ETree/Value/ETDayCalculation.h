// ETDayCalculation: day of the year and day of the week of a date of the proleptic Gregorian calendar,
// for the date scalar functions.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// Years are numbered astronomically, as the date type holds them: year 0 exists and is a leap year, as
// are -4 and every fourth year before. A month outside 1 to 12 throws "InvalidArgument"; the day is
// taken as given.

// 1 to 366.
uint16_t ComputeDayOfYear(int16_t year, uint16_t month, uint16_t day);

// 0 Sunday, 1 Monday, ... 6 Saturday.
uint16_t ComputeDayOfWeek(int16_t year, uint16_t month, uint16_t day);

}  // namespace Orvex::SQLEngine
