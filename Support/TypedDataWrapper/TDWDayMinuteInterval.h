// TDWDayMinuteInterval: an INTERVAL DAY TO MINUTE value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TDWExactNumericType;

// Sign and magnitude: every field is unsigned and IsNegative is the sign of the whole value. A zero is
// equal to zero and shown without a sign whatever IsNegative holds.
class TDWDayMinuteInterval {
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
    TDWDayMinuteInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision, bool in_throwOnError);

    // Every field within its range.
    bool IsValid() const;
    static bool IsValidValue(uint32_t in_day, uint32_t in_hour, uint32_t in_minute);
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

    bool operator==(const TDWDayMinuteInterval& in_other) const;
    bool operator!=(const TDWDayMinuteInterval& in_other) const;
    bool operator<(const TDWDayMinuteInterval& in_other) const;
    bool operator<=(const TDWDayMinuteInterval& in_other) const;
    bool operator>(const TDWDayMinuteInterval& in_other) const;
    bool operator>=(const TDWDayMinuteInterval& in_other) const;

    // Flips the sign; a zero stays positive.
    TDWDayMinuteInterval& Negate();

    // A sum or difference whose leading field would pass 999999999 throws SupportException with the
    // type's key and the result's text; operator+= then leaves the value unchanged. A zero result is
    // positive.
    TDWDayMinuteInterval& operator+=(const TDWDayMinuteInterval& in_other);
    TDWDayMinuteInterval operator+(const TDWDayMinuteInterval& in_other) const;
    TDWDayMinuteInterval operator-(const TDWDayMinuteInterval& in_other) const;

    // A result whose leading field would pass 999999999 throws SupportException "IntervalArithOverflow";
    // a NaN or infinite number, or a zero divisor, throws InvalidArgumentException. Fractions of the
    // smallest field are dropped toward zero.
    TDWDayMinuteInterval operator*(int8_t in_factor) const;
    TDWDayMinuteInterval operator*(uint8_t in_factor) const;
    TDWDayMinuteInterval operator*(int16_t in_factor) const;
    TDWDayMinuteInterval operator*(uint16_t in_factor) const;
    TDWDayMinuteInterval operator*(int32_t in_factor) const;
    TDWDayMinuteInterval operator*(uint32_t in_factor) const;
    TDWDayMinuteInterval operator*(int64_t in_factor) const;
    TDWDayMinuteInterval operator*(uint64_t in_factor) const;
    TDWDayMinuteInterval operator*(float in_factor) const;
    TDWDayMinuteInterval operator*(double in_factor) const;
    TDWDayMinuteInterval operator*(const TDWExactNumericType& in_factor) const;
    TDWDayMinuteInterval operator/(int8_t in_divisor) const;
    TDWDayMinuteInterval operator/(uint8_t in_divisor) const;
    TDWDayMinuteInterval operator/(int16_t in_divisor) const;
    TDWDayMinuteInterval operator/(uint16_t in_divisor) const;
    TDWDayMinuteInterval operator/(int32_t in_divisor) const;
    TDWDayMinuteInterval operator/(uint32_t in_divisor) const;
    TDWDayMinuteInterval operator/(int64_t in_divisor) const;
    TDWDayMinuteInterval operator/(uint64_t in_divisor) const;
    TDWDayMinuteInterval operator/(float in_divisor) const;
    TDWDayMinuteInterval operator/(double in_divisor) const;
    TDWDayMinuteInterval operator/(const TDWExactNumericType& in_divisor) const;

private:
    void Store(const uint32_t* in_fields);
    void Load(uint32_t* out_fields) const;
};

}  // namespace Orvex::Support
