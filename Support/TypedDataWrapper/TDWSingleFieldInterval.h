// TDWSingleFieldInterval: an interval value of one field; the cell's type says whether it counts years,
// months, days, hours or minutes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWWholeIntervalOperations.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Its operations are those of TDWWholeIntervalOperations and TDWIntervalOperations.
class TDWSingleFieldInterval : public TDWWholeIntervalOperations<TDWSingleFieldInterval> {
public:
    uint32_t Value = 0;
    bool IsNegative = false;

    TDWSingleFieldInterval() = default;

    // Throws SupportException with the value's text when a field is out of range. A zero
    // comes out positive.
    TDWSingleFieldInterval(uint32_t in_value, bool in_isNegative);

    // Parse the text with a leading precision of 9; see Parse.
    TDWSingleFieldInterval(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWSingleFieldInterval(const std::string& in_text, bool in_throwOnError);
    TDWSingleFieldInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWSingleFieldInterval(const char* in_text, bool in_throwOnError);
    // Checks in_leadingPrecision, as ParseWithLeadingPrecision.
    TDWSingleFieldInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision, bool in_throwOnError);

    // The field ranges.
    static bool IsValidValue(uint32_t in_value);

    // Divides by a 64-bit integer, a float or double, or an exact number only: a narrower integer has to
    // be widened by the caller.
    using TDWWholeIntervalOperations<TDWSingleFieldInterval>::operator/;
    TDWSingleFieldInterval operator/(int8_t in_divisor) const = delete;
    TDWSingleFieldInterval operator/(uint8_t in_divisor) const = delete;
    TDWSingleFieldInterval operator/(int16_t in_divisor) const = delete;
    TDWSingleFieldInterval operator/(uint16_t in_divisor) const = delete;
    TDWSingleFieldInterval operator/(int32_t in_divisor) const = delete;
    TDWSingleFieldInterval operator/(uint32_t in_divisor) const = delete;
};

}  // namespace Orvex::Support
