// Helpers shared by the exact numeric tests: values from unscaled digit text and back.
#pragma once

#include <cstring>
#include <string>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support::Testing {

// unscaled: optional '-' and decimal digits.
inline TDWExactNumericType MakeExact(const char* unscaled, int16_t exponent) {
    const bool negative = unscaled[0] == '-';
    const char* digits = unscaled + (negative ? 1 : 0);
    TDWExactNumericType v;
    v.BuildFromDigits(static_cast<uint32_t>(std::strlen(digits)), exponent, digits);
    if (negative && v.Status != 0) {
        // -2^240 has no positive counterpart: build -(2^240 - 1) and step down.
        std::string lower = digits;
        size_t i = lower.size();
        while (i > 0 && lower[i - 1] == '0') {
            lower[--i] = '9';
        }
        --lower[i - 1];
        v.BuildFromDigits(static_cast<uint32_t>(lower.size()), exponent, lower.c_str());
        v.NegateUnchecked();
        TDWExactNumericType one;
        one.SetInteger(exponent, 1);
        v.SubtractInPlace(one);
        return v;
    }
    if (negative) {
        v.NegateUnchecked();
    }
    return v;
}

// The signed digits of U, whatever the exponent.
inline std::string UnscaledText(const TDWExactNumericType& v) {
    TDWExactNumericType copy = v;
    copy.Exponent = 0;
    char buffer[80];
    uint32_t first = 0;
    copy.WriteUnscaledDigits(sizeof buffer, buffer, first);
    std::string text(buffer + first, buffer + sizeof buffer);
    return copy.GetSign() == 1 ? "-" + text : text;
}

}  // namespace Orvex::Support::Testing
