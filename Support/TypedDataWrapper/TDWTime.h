// TDWTime: a SQL TIME value with nanoseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TDWTime {
public:
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    // Up to 61, for leap seconds.
    uint16_t Second = 0;
    // Nanoseconds.
    uint32_t Fraction = 0;

    TDWTime() = default;

    // Throws SupportException "InvalidDatetimeValue" for a time that does not exist.
    TDWTime(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction);

    // Parse the text; with in_throwOnError a time that parses but does not exist throws
    // "InvalidTimeValue". The wide form reads the text in the application's encoding.
    TDWTime(const char* in_text, bool in_throwOnError);
    TDWTime(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWTime(const std::string& in_text, bool in_throwOnError);
    TDWTime(const orvex_wstring& in_text, bool in_throwOnError);

    // Reads 'hh:mm:ss' with an optional '.' and one to nine fraction digits, without checking
    // ranges. A bad text throws SupportException "InvalidTimeFormat" or "InvalidTimeValue" with
    // in_throwOnError; without it the time becomes the invalid marker. The wide form reads UTF-8.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);

    static bool IsValidTime(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction);
    bool IsValid() const;

    // 'hh:mm:ss', then '.' and the first in_fractionDigits (0 to 9) digits of the nine-digit
    // fraction when the fraction is not 0; the digits are cut, not rounded.
    std::string ToString(uint16_t in_fractionDigits) const;

    // This time minus the other, exactly, in nanoseconds of fraction.
    TDWHourSecondInterval operator-(const TDWTime& in_other) const;

    bool operator==(const TDWTime& in_other) const;
    bool operator!=(const TDWTime& in_other) const;
    bool operator<(const TDWTime& in_other) const;
    bool operator<=(const TDWTime& in_other) const;
    bool operator>(const TDWTime& in_other) const;
    bool operator>=(const TDWTime& in_other) const;

private:
    friend class TDWTimestamp;

    enum class ClockError { kNone, kFormat, kValue };

    // The 'hh:mm:ss[.f]' part shared with timestamps; the caller turns the error into its own key.
    static ClockError ReadClock(const char* in_text, size_t in_length, uint16_t& out_hour,
                                uint16_t& out_minute, uint16_t& out_second, uint32_t& out_fraction);
    static void AppendClock(std::string& io_text, uint16_t in_hour, uint16_t in_minute, uint16_t in_second,
                            uint32_t in_fraction, uint16_t in_fractionDigits);

    void SetInvalid();
};

}  // namespace Orvex::Support
