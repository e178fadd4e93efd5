// ETDayCalculation: day of the year and day of the week of a date, for the date scalar functions.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// Both follow the date type's own calendar, so that they agree with its arithmetic: the proleptic
// Gregorian calendar from year 1 on; before it, years run -1, -2, ... with no year 0, and the leap rule
// applies to the signed year (-4 and -400 are leap years, -1 and -100 are not). A month outside 1 to 12
// or year 0 throws "InvalidArgument"; the day is taken as given.

// 1 to 366.
uint16_t ComputeDayOfYear(int16_t year, uint16_t month, uint16_t day);

// 0 Sunday, 1 Monday, ... 6 Saturday.
uint16_t ComputeDayOfWeek(int16_t year, uint16_t month, uint16_t day);

}  // namespace Orvex::SQLEngine
