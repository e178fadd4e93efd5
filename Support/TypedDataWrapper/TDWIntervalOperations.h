// TDWIntervalOperations: validity, text, parsing, order and negation, written once for the nine interval
// value types, each of which derives from it with itself as Derived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TDWExactNumericType;

// Sign and magnitude: every field of Derived is unsigned and its IsNegative is the sign of the whole
// value. A zero is equal to zero and shown without a sign whatever IsNegative holds.
//
// The member bodies are compiled once, in TDWIntervalOperations.cpp, for the nine types; the value types
// stay plain (public fields, no virtual functions) and this base adds nothing to their size.
template <class Derived>
class TDWIntervalOperations {
public:
    // Every field within its range; Fraction, where the type has one, is not looked at.
    bool IsValid() const;
    // Every numeric field all ones: what a parser leaves after a failure without throwing.
    void SetInvalid();

    // With Fraction: all of its digits.
    std::string ToString() const;

    // Narrow text, a wide argument in the application's encoding. A bad text throws SupportException
    // with in_throwOnError; without it the value becomes the invalid marker and a field out of range
    // is kept as written.
    // Types without Fraction check a leading precision of 9; types with Fraction take the text as
    // written, without precision checks, and keep the fraction as written: ".5" gives 5 whatever the
    // precision.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);

    bool operator==(const Derived& in_other) const;
    bool operator!=(const Derived& in_other) const;
    bool operator<(const Derived& in_other) const;
    bool operator<=(const Derived& in_other) const;
    bool operator>(const Derived& in_other) const;
    bool operator>=(const Derived& in_other) const;

    // Flips the sign; a zero stays positive.
    Derived& Negate();

protected:
    // The arithmetic in one spelling: the types with seconds publish it as it stands, the others as
    // operators with a precision of 0. See those for the contracts.
    Derived Add(const Derived& in_other, int32_t in_fractionalPrecision) const;
    Derived Subtract(const Derived& in_other, int32_t in_fractionalPrecision) const;
    // Each narrower number is widened (to a 64-bit integer of its signedness, a float to double) and
    // gives the result of the wider one.
    Derived Multiply(int8_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(uint8_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(int16_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(uint16_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(int32_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(uint32_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(int64_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(uint64_t in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(float in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(double in_factor, int32_t in_fractionalPrecision) const;
    Derived Multiply(const TDWExactNumericType& in_factor, int32_t in_fractionalPrecision) const;
    Derived Divide(int8_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(uint8_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(int16_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(uint16_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(int32_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(uint32_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(int64_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(uint64_t in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(float in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(double in_divisor, int32_t in_fractionalPrecision) const;
    Derived Divide(const TDWExactNumericType& in_divisor, int32_t in_fractionalPrecision) const;

    // For the field constructors: throws SupportException with the value's text when a field is out of
    // range (Fraction is not checked), and makes a zero positive.
    void CheckNewValue();

    // The static validity check of loose fields, in field order: the ranges, and Fraction (where the
    // type has one) at most nine digits.
    static bool IsValidLooseFields(const uint32_t* in_fields);

    // in_leadingPrecision, in_fractionalPrecision: -1 skips that check.
    void ParseText(const char* in_text, size_t in_length, int64_t in_leadingPrecision,
                   int64_t in_fractionalPrecision, bool in_throwOnError);
    void ParseText(const orvex_wstring& in_text, int64_t in_leadingPrecision, int64_t in_fractionalPrecision,
                   bool in_throwOnError);

    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }

private:
    // -1, 0 or 1.
    int CompareTo(const Derived& in_other) const;
};

}  // namespace Orvex::Support
