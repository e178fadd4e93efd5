// TDWDayMinuteInterval: an INTERVAL DAY TO MINUTE value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWWholeIntervalOperations.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Its operations are those of TDWWholeIntervalOperations and TDWIntervalOperations.
class TDWDayMinuteInterval : public TDWWholeIntervalOperations<TDWDayMinuteInterval> {
public:
    uint32_t Day = 0;
    uint32_t Hour = 0;
    uint32_t Minute = 0;
    bool IsNegative = false;

    TDWDayMinuteInterval() = default;

    // Throws SupportException with the value's text when a field is out of range. A zero
    // comes out positive.
    TDWDayMinuteInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, bool in_isNegative);

    // Parse the text with a leading precision of 9; see Parse.
    TDWDayMinuteInterval(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWDayMinuteInterval(const std::string& in_text, bool in_throwOnError);
    TDWDayMinuteInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWDayMinuteInterval(const char* in_text, bool in_throwOnError);
    // Checks in_leadingPrecision, as ParseWithLeadingPrecision.
    TDWDayMinuteInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision, bool in_throwOnError);

    // The field ranges.
    static bool IsValidValue(uint32_t in_day, uint32_t in_hour, uint32_t in_minute);
};

}  // namespace Orvex::Support
