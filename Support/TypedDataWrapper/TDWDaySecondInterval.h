// TDWDaySecondInterval: an INTERVAL DAY TO SECOND value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWFractionalIntervalOperations.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Its operations are those of TDWFractionalIntervalOperations and TDWIntervalOperations.
class TDWDaySecondInterval : public TDWFractionalIntervalOperations<TDWDaySecondInterval> {
public:
    uint32_t Day = 0;
    uint32_t Hour = 0;
    uint32_t Minute = 0;
    uint32_t Second = 0;
    // Units of 10^-p for the fractional-seconds precision p of the SQL type, which the value does not
    // store.
    uint32_t Fraction = 0;
    bool IsNegative = false;

    TDWDaySecondInterval() = default;

    // Throws SupportException with the value's text when a field is out of range (Fraction is not
    // checked). A zero comes out positive.
    TDWDaySecondInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, uint32_t in_second,
                         uint32_t in_fraction, bool in_isNegative);

    // Parse the text as written, without precision checks; see Parse.
    TDWDaySecondInterval(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWDaySecondInterval(const std::string& in_text, bool in_throwOnError);
    TDWDaySecondInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWDaySecondInterval(const char* in_text, bool in_throwOnError);
    // Checks both precisions, as ParseWithPrecisions.
    TDWDaySecondInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                         uint32_t in_fractionalPrecision, bool in_throwOnError);

    // The field ranges, and Fraction at most nine digits.
    static bool IsValidValue(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, uint32_t in_second,
                             uint32_t in_fraction);
};

}  // namespace Orvex::Support
