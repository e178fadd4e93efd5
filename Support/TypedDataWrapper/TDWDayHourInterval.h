// TDWDayHourInterval: an INTERVAL DAY TO HOUR value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TDWExactNumericType;

// Sign and magnitude: every field is unsigned and IsNegative is the sign of the whole value. A zero is
// equal to zero and shown without a sign whatever IsNegative holds.
class TDWDayHourInterval {
public:
    uint32_t Day = 0;
    uint32_t Hour = 0;
    bool IsNegative = false;

    TDWDayHourInterval() = default;

    // Throws SupportException with the value's text when a field is out of range. A zero
    // comes out positive.
    TDWDayHourInterval(uint32_t in_day, uint32_t in_hour, bool in_isNegative);

    // Parse the text with a leading precision of 9; see Parse.
    TDWDayHourInterval(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWDayHourInterval(const std::string& in_text, bool in_throwOnError);
    TDWDayHourInterval(const orvex_wstring& in_text, bool in_throwOnError);
    TDWDayHourInterval(const char* in_text, bool in_throwOnError);
    TDWDayHourInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision, bool in_throwOnError);

    // Every field within its range.
    bool IsValid() const;
    static bool IsValidValue(uint32_t in_day, uint32_t in_hour);
    // Every numeric field all ones: what a parser leaves after a failure without throwing.
    void SetInvalid();

    std::string ToString() const;

    // Narrow text, a wide argument in the application's encoding. A bad text throws SupportException
    // with in_throwOnError; without it the value becomes the invalid marker and a field out of range
    // is kept as written.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);
    // Also checks the leading field against in_leadingPrecision digits ("LeadingPrecisionExceeded").
    void ParseWithLeadingPrecision(const char* in_text, size_t in_length, uint32_t in_leadingPrecision,
                                   bool in_throwOnError);

    bool operator==(const TDWDayHourInterval& in_other) const;
    bool operator!=(const TDWDayHourInterval& in_other) const;
    bool operator<(const TDWDayHourInterval& in_other) const;
    bool operator<=(const TDWDayHourInterval& in_other) const;
    bool operator>(const TDWDayHourInterval& in_other) const;
    bool operator>=(const TDWDayHourInterval& in_other) const;

    // Flips the sign; a zero stays positive.
    TDWDayHourInterval& Negate();

    // A sum or difference whose leading field would pass 999999999 throws SupportException with the
    // type's key and the result's text; operator+= then leaves the value unchanged. A zero result is
    // positive.
    TDWDayHourInterval& operator+=(const TDWDayHourInterval& in_other);
    TDWDayHourInterval operator+(const TDWDayHourInterval& in_other) const;
    TDWDayHourInterval operator-(const TDWDayHourInterval& in_other) const;

    // A result whose leading field would pass 999999999 throws SupportException "IntervalArithOverflow";
    // a NaN or infinite number, or a zero divisor, throws InvalidArgumentException. Fractions of the
    // smallest field are dropped toward zero.
    TDWDayHourInterval operator*(int8_t in_factor) const;
    TDWDayHourInterval operator*(uint8_t in_factor) const;
    TDWDayHourInterval operator*(int16_t in_factor) const;
    TDWDayHourInterval operator*(uint16_t in_factor) const;
    TDWDayHourInterval operator*(int32_t in_factor) const;
    TDWDayHourInterval operator*(uint32_t in_factor) const;
    TDWDayHourInterval operator*(int64_t in_factor) const;
    TDWDayHourInterval operator*(uint64_t in_factor) const;
    TDWDayHourInterval operator*(float in_factor) const;
    TDWDayHourInterval operator*(double in_factor) const;
    TDWDayHourInterval operator*(const TDWExactNumericType& in_factor) const;
    TDWDayHourInterval operator/(int8_t in_divisor) const;
    TDWDayHourInterval operator/(uint8_t in_divisor) const;
    TDWDayHourInterval operator/(int16_t in_divisor) const;
    TDWDayHourInterval operator/(uint16_t in_divisor) const;
    TDWDayHourInterval operator/(int32_t in_divisor) const;
    TDWDayHourInterval operator/(uint32_t in_divisor) const;
    TDWDayHourInterval operator/(int64_t in_divisor) const;
    TDWDayHourInterval operator/(uint64_t in_divisor) const;
    TDWDayHourInterval operator/(float in_divisor) const;
    TDWDayHourInterval operator/(double in_divisor) const;
    TDWDayHourInterval operator/(const TDWExactNumericType& in_divisor) const;

private:
    void Store(const uint32_t* in_fields);
    void Load(uint32_t* out_fields) const;
};

}  // namespace Orvex::Support
