// TDWTimestamp: a SQL TIMESTAMP value with nanoseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// The date part follows TDWDate's calendar and the time part TDWTime's ranges.
class TDWTimestamp {
public:
    int16_t Year = 1900;
    uint16_t Month = 1;
    uint16_t Day = 1;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    // Nanoseconds.
    uint32_t Fraction = 0;

    TDWTimestamp() = default;

    // Throws SupportException "InvalidDatetimeValue" for a timestamp that does not exist.
    TDWTimestamp(int16_t in_year, uint16_t in_month, uint16_t in_day, uint16_t in_hour, uint16_t in_minute,
                 uint16_t in_second, uint32_t in_fraction);

    // Parse the text; with in_throwOnError a timestamp that parses but does not exist throws
    // "InvalidTimestampValue". The wide form reads the text in the application's encoding.
    TDWTimestamp(const char* in_text, bool in_throwOnError);
    TDWTimestamp(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWTimestamp(const std::string& in_text, bool in_throwOnError);
    TDWTimestamp(const orvex_wstring& in_text, bool in_throwOnError);

    // Reads 'YYYY-MM-DD', 'YYYY-MM-DD hh:mm:ss[.f]' or a time alone, which takes today's local date;
    // ranges are not checked. A date alone keeps the time fields. A bad text throws SupportException
    // "InvalidTimestampFormat" or "InvalidTimestampValue" with in_throwOnError; without it the
    // timestamp becomes the invalid marker. The wide form reads UTF-8.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);

    bool IsValid() const;

    // The date part moves by whole days and the time stays. Throws "InvalidDatetimeValue" when the
    // date part is invalid and "InvalidDateValue" when the result leaves the years -4713 to 9999.
    TDWTimestamp AddDays(int64_t in_days) const;
    TDWTimestamp SubtractDays(int64_t in_days) const;

    // The difference of the date parts in days; throws "InvalidDatetimeValue" when either is invalid.
    double GetDayDifference(const TDWTimestamp& in_other) const;

    // Flips the sign of the year; throws "InvalidTimestampValue" when that timestamp does not exist.
    void Negate();

    // The date text, a space and the time text of TDWTime::ToString.
    std::string ToString(uint16_t in_fractionDigits) const;

    bool operator==(const TDWTimestamp& in_other) const;
    bool operator!=(const TDWTimestamp& in_other) const;
    bool operator<(const TDWTimestamp& in_other) const;
    bool operator<=(const TDWTimestamp& in_other) const;
    bool operator>(const TDWTimestamp& in_other) const;
    bool operator>=(const TDWTimestamp& in_other) const;

private:
    void SetInvalid();
};

}  // namespace Orvex::Support
