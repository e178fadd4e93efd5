// TDWDate: a SQL DATE value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Years run from -4713 to 9999 without a year 0: the year before 1 is -1. Leap years follow the
// Gregorian rule on the signed year, so -4 and -400 are leap years and -100 is not.
class TDWDate {
public:
    int16_t Year = 1900;
    uint16_t Month = 1;
    uint16_t Day = 1;

    TDWDate() = default;

    // Throws SupportException "InvalidDatetimeValue" for a date that does not exist.
    TDWDate(int16_t in_year, uint16_t in_month, uint16_t in_day);

    // Parse the text; with in_throwOnError a date that parses but does not exist throws
    // "InvalidDateValue". The wide form reads the text in the application's encoding.
    TDWDate(const char* in_text, bool in_throwOnError);
    TDWDate(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWDate(const std::string& in_text, bool in_throwOnError);
    TDWDate(const orvex_wstring& in_text, bool in_throwOnError);

    // Reads 'YYYY-MM-DD' with an optional leading '-', without checking ranges. A bad text throws
    // SupportException "InvalidDateFormat" or "InvalidDateValue" with in_throwOnError; without it the
    // date becomes the invalid marker (year 32767). The wide form reads the text as UTF-8.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);

    static bool IsValidDate(int16_t in_year, uint16_t in_month, uint16_t in_day);
    bool IsValid() const;
    static bool IsLeapYear(int16_t in_year);
    // 0 for a month outside 1 to 12.
    static uint16_t GetDaysInMonth(int16_t in_year, uint16_t in_month);

    // Throws SupportException "InvalidDateValue" when this date is invalid or the result would fall
    // outside the years -4713 to 9999.
    TDWDate AddDays(int64_t in_days) const;
    TDWDate SubtractDays(int64_t in_days) const;

    // Flips the sign of the year; throws "InvalidDateValue" when that date does not exist.
    void Negate();

    // Days since 1899-12-30 (1900-01-01 is 2).
    double ToDayNumber() const;
    // The same numbering of the fields as given, unchecked: the day counts on past its month's end, and
    // a month outside 1 to 12 is read as 1 or 13. Every calculation on the calendar derives from it.
    static int64_t ComputeDayNumber(int16_t in_year, uint16_t in_month, uint16_t in_day);
    // This date's day number minus the other's.
    double GetDayDifference(const TDWDate& in_other) const;

    // 'YYYY-MM-DD'; a negative year as '-' and its magnitude.
    std::string ToString() const;

    bool operator==(const TDWDate& in_other) const;
    bool operator!=(const TDWDate& in_other) const;
    bool operator<(const TDWDate& in_other) const;
    bool operator<=(const TDWDate& in_other) const;
    bool operator>(const TDWDate& in_other) const;
    bool operator>=(const TDWDate& in_other) const;

private:
    void SetInvalid();
};

}  // namespace Orvex::Support
