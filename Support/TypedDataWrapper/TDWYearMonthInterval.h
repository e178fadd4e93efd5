// TDWYearMonthInterval: an INTERVAL YEAR TO MONTH value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWWholeIntervalOperations.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Its operations are those of TDWWholeIntervalOperations and TDWIntervalOperations.
class TDWYearMonthInterval : public TDWWholeIntervalOperations<TDWYearMonthInterval> {
public:
    uint32_t Year = 0;
    uint32_t Month = 0;
    bool IsNegative = false;

    TDWYearMonthInterval() = default;

    // Throws SupportException with the value's text when a field is out of range. A zero
    // comes out positive.
    TDWYearMonthInterval(uint32_t in_year, uint32_t in_month, bool in_isNegative);

    // Parse the text with a leading precision of 9; see Parse.
    TDWYearMonthInterval(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWYearMonthInterval(const std::string& in_text, bool in_throwOnError);
    TDWYearMonthInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWYearMonthInterval(const char* in_text, bool in_throwOnError);
    // Checks in_leadingPrecision, as ParseWithLeadingPrecision.
    TDWYearMonthInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision, bool in_throwOnError);

    // The field ranges.
    static bool IsValidValue(uint32_t in_year, uint32_t in_month);
};

}  // namespace Orvex::Support
