// TDWMinuteSecondInterval: an INTERVAL MINUTE TO SECOND value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TDWExactNumericType;

// Sign and magnitude: every field is unsigned and IsNegative is the sign of the whole value. A zero is
// equal to zero and shown without a sign whatever IsNegative holds.
class TDWMinuteSecondInterval {
public:
    uint32_t Minute = 0;
    uint32_t Second = 0;
    // Units of 10^-p for the fractional-seconds precision p of the SQL type, which the value does not
    // store.
    uint32_t Fraction = 0;
    bool IsNegative = false;

    TDWMinuteSecondInterval() = default;

    // Throws SupportException with the value's text when a field is out of range (Fraction is not
    // checked). A zero comes out positive.
    TDWMinuteSecondInterval(uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool in_isNegative);

    // Parse the text as written, without precision checks; see Parse.
    TDWMinuteSecondInterval(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWMinuteSecondInterval(const std::string& in_text, bool in_throwOnError);
    TDWMinuteSecondInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWMinuteSecondInterval(const char* in_text, bool in_throwOnError);
    TDWMinuteSecondInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                            uint32_t in_fractionalPrecision, bool in_throwOnError);

    // Every field within its range; Fraction is not looked at.
    bool IsValid() const;
    // The field ranges, and Fraction at most nine digits.
    static bool IsValidValue(uint32_t in_minute, uint32_t in_second, uint32_t in_fraction);
    // Every numeric field all ones: what a parser leaves after a failure without throwing.
    void SetInvalid();

    // in_precision: the digits of the fractional seconds to show; without it, all digits of Fraction.
    std::string ToString() const;
    std::string ToString(uint16_t in_precision) const;

    // Narrow text, a wide argument in the application's encoding. A bad text throws SupportException
    // with in_throwOnError; without it the value becomes the invalid marker and a field out of range
    // is kept as written.
    // The fraction is kept as written: ".5" gives 5 whatever the precision.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);
    // Also checks both precisions ("LeadingPrecisionExceeded", "FractionalPrecisionExceeded") and scales
    // Fraction to units of 10^-in_fractionalPrecision.
    void ParseWithPrecisions(const char* in_text, size_t in_length, uint32_t in_leadingPrecision,
                             uint32_t in_fractionalPrecision, bool in_throwOnError);

    bool operator==(const TDWMinuteSecondInterval& in_other) const;
    bool operator!=(const TDWMinuteSecondInterval& in_other) const;
    bool operator<(const TDWMinuteSecondInterval& in_other) const;
    bool operator<=(const TDWMinuteSecondInterval& in_other) const;
    bool operator>(const TDWMinuteSecondInterval& in_other) const;
    bool operator>=(const TDWMinuteSecondInterval& in_other) const;

    // Flips the sign; a zero stays positive.
    TDWMinuteSecondInterval& Negate();

    // in_fractionalPrecision: the p of Fraction's units of 10^-p, 0 to 9; outside that range
    // InvalidArgumentException. A result whose leading field would pass 999999999 throws
    // SupportException with the type's key and the result's text. A zero result is positive.
    TDWMinuteSecondInterval Add(const TDWMinuteSecondInterval& in_other,
                                int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Subtract(const TDWMinuteSecondInterval& in_other,
                                     int32_t in_fractionalPrecision) const;

    // in_fractionalPrecision is taken into 0 to 9. A result whose leading field would pass 999999999
    // throws SupportException "IntervalArithOverflow"; a NaN or infinite number, or a zero divisor,
    // throws InvalidArgumentException. Digits below the fraction's unit are dropped toward zero.
    TDWMinuteSecondInterval Multiply(int8_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(uint8_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(int16_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(uint16_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(int32_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(uint32_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(int64_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(uint64_t in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(float in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(double in_factor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Multiply(const TDWExactNumericType& in_factor,
                                     int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(int8_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(uint8_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(int16_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(uint16_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(int32_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(uint32_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(int64_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(uint64_t in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(float in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(double in_divisor, int32_t in_fractionalPrecision) const;
    TDWMinuteSecondInterval Divide(const TDWExactNumericType& in_divisor,
                                   int32_t in_fractionalPrecision) const;

private:
    void Store(const uint32_t* in_fields);
    void Load(uint32_t* out_fields) const;
};

}  // namespace Orvex::Support
