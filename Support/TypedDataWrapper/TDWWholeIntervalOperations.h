// TDWWholeIntervalOperations: the operator arithmetic of the interval types without Fraction (year-month,
// day-hour, day-minute, hour-minute and single-field), and their parse with a leading precision.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/TypedDataWrapper/TDWIntervalOperations.h"

namespace Orvex::Support {

class TDWExactNumericType;

// The operators are the shared arithmetic at a fractional precision of 0, which these types ignore.
template <class Derived>
class TDWWholeIntervalOperations : public TDWIntervalOperations<Derived> {
public:
    // Also checks the leading field against in_leadingPrecision digits ("LeadingPrecisionExceeded").
    void ParseWithLeadingPrecision(const char* in_text, size_t in_length, uint32_t in_leadingPrecision,
                                   bool in_throwOnError);

    // A sum or difference whose leading field would pass 999999999 throws SupportException with the
    // type's key and the result's text; operator+= then leaves the value unchanged. A zero result is
    // positive.
    Derived& operator+=(const Derived& in_other) { return this->Self() = this->Add(in_other, 0); }
    Derived operator+(const Derived& in_other) const { return this->Add(in_other, 0); }
    Derived operator-(const Derived& in_other) const { return this->Subtract(in_other, 0); }

    // A result whose leading field would pass 999999999 throws SupportException "IntervalArithOverflow";
    // a NaN or infinite number, or a zero divisor, throws InvalidArgumentException. Fractions of the
    // smallest field are dropped toward zero.
    Derived operator*(int8_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(uint8_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(int16_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(uint16_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(int32_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(uint32_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(int64_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(uint64_t in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(float in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(double in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator*(const TDWExactNumericType& in_factor) const { return this->Multiply(in_factor, 0); }
    Derived operator/(int8_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(uint8_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(int16_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(uint16_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(int32_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(uint32_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(int64_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(uint64_t in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(float in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(double in_divisor) const { return this->Divide(in_divisor, 0); }
    Derived operator/(const TDWExactNumericType& in_divisor) const { return this->Divide(in_divisor, 0); }
};

}  // namespace Orvex::Support
