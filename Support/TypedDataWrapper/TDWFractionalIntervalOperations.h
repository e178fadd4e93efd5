// TDWFractionalIntervalOperations: the arithmetic of the interval types with seconds (day-second,
// hour-second, minute-second and second), whose Fraction counts units of 10^-p for a precision p that
// the value does not store, so that every operation takes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/TypedDataWrapper/TDWIntervalOperations.h"

namespace Orvex::Support {

// Compiled once, in TDWFractionalIntervalOperations.cpp, for the four types.
template <class Derived>
class TDWFractionalIntervalOperations : public TDWIntervalOperations<Derived> {
public:
    // in_precision: the digits of the fractional seconds to show; without it, all digits of Fraction.
    using TDWIntervalOperations<Derived>::ToString;
    std::string ToString(uint16_t in_precision) const;

    // Also checks both precisions ("LeadingPrecisionExceeded", "FractionalPrecisionExceeded") and scales
    // Fraction to units of 10^-in_fractionalPrecision.
    void ParseWithPrecisions(const char* in_text, size_t in_length, uint32_t in_leadingPrecision,
                             uint32_t in_fractionalPrecision, bool in_throwOnError);

    // in_fractionalPrecision: the p of Fraction's units of 10^-p, 0 to 9; outside that range
    // InvalidArgumentException. A result whose leading field would pass 999999999 throws
    // SupportException with the type's key and the result's text. A zero result is positive.
    using TDWIntervalOperations<Derived>::Add;
    using TDWIntervalOperations<Derived>::Subtract;

    // in_fractionalPrecision is taken into 0 to 9. A result whose leading field would pass 999999999
    // throws SupportException "IntervalArithOverflow"; a NaN or infinite number, or a zero divisor,
    // throws InvalidArgumentException. Digits below the fraction's unit are dropped toward zero. Each of
    // the eleven kinds of number has its own overload; the narrower ones give the result of the widest.
    using TDWIntervalOperations<Derived>::Multiply;
    using TDWIntervalOperations<Derived>::Divide;
};

}  // namespace Orvex::Support
