#include "Support/TypedDataWrapper/Conversions/ParseCharToInteger.h"

#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

constexpr char kInfinity[] = "INFINITY";
constexpr char kNegativeInfinity[] = "-INFINITY";
constexpr char kNaN[] = "NaN";

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The whole of in_text (in_length characters) equals the first in_length characters of in_word,
// ignoring ASCII letter case; in_word must be at least that long.
bool IsPrefixOf(const char* in_text, uint64_t in_length, const char* in_word) {
    if (in_length > std::strlen(in_word)) {
        return false;
    }
    for (uint64_t i = 0; i < in_length; ++i) {
        if (UpperAscii(in_text[i]) != UpperAscii(in_word[i])) {
            return false;
        }
    }
    return true;
}

template <class T>
T TakeAs(const TDWExactNumericType& in_value, bool& out_outOfRange) {
    if constexpr (std::is_same_v<T, int64_t>) {
        return in_value.GetInt64(out_outOfRange);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return in_value.GetInt32(out_outOfRange);
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return in_value.GetInt16(out_outOfRange);
    } else if constexpr (std::is_same_v<T, int8_t>) {
        return in_value.GetInt8(out_outOfRange);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return in_value.GetUInt64(out_outOfRange);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return in_value.GetUInt32(out_outOfRange);
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return in_value.GetUInt16(out_outOfRange);
    } else {
        static_assert(std::is_same_v<T, uint8_t>, "an integer kind of 8 to 64 bits");
        return in_value.GetUInt8(out_outOfRange);
    }
}

// Most parameter text is a plain integer: an optional sign and up to 18 digits, which an int64_t
// holds exactly. Such text takes this path; anything else goes through the exact decimal parser,
// which gives the same answer for it, only slower.
constexpr uint64_t kFastDigits = 18;

template <class T>
bool TryPlainInteger(const char* in_text, uint64_t in_length, void* out_value,
                     AutoPtr<ConversionResult>& out_result) {
    uint64_t i = 0;
    const bool negative = in_text[0] == '-';
    if (negative || in_text[0] == '+') {
        i = 1;
    }
    if (i == in_length || in_length - i > kFastDigits) {
        return false;
    }
    int64_t magnitude = 0;
    for (; i < in_length; ++i) {
        const unsigned digit = static_cast<unsigned char>(in_text[i]) - static_cast<unsigned>('0');
        if (digit > 9) {
            return false;
        }
        magnitude = magnitude * 10 + static_cast<int64_t>(digit);
    }
    const int64_t value = negative ? -magnitude : magnitude;
    const T stored = static_cast<T>(value);
    std::memcpy(out_value, &stored, sizeof(T));
    if (value < 0 && std::is_unsigned_v<T>) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
    } else if (value < 0 && value < static_cast<int64_t>(std::numeric_limits<T>::min())) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
    } else if (value > 0 &&
               static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
    }
    return true;
}

}  // namespace

template <class T>
AutoPtr<ConversionResult> ParseCharToInteger(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                             void* out_value) {
    uint64_t first = 0;
    while (first < in_length && in_text[first] == ' ') {
        ++first;
    }
    if (first == in_length) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    uint64_t end = in_length;
    while (in_text[end - 1] == ' ') {
        --end;
    }
    const char* text = in_text + first;
    const uint64_t length = end - first;

    if (length >= 3 && IsPrefixOf(text, length, kInfinity)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
    }
    if (length >= 4 && IsPrefixOf(text, length, kNegativeInfinity)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
    }
    if (length == 3 && IsPrefixOf(text, length, kNaN)) {
        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
    }

    AutoPtr<ConversionResult> plainResult;
    if (TryPlainInteger<T>(text, length, out_value, plainResult)) {
        return plainResult;
    }

    const TDWExactNumericType value(text, static_cast<std::size_t>(length), false);
    if (!value.IsValid()) {
        return ConversionResult::CreateInvalidCharValForCast();
    }
    bool outOfRange = false;
    const T taken = TakeAs<T>(value, outOfRange);
    std::memcpy(out_value, &taken, sizeof(T));
    const bool negative = value < 0;
    if (outOfRange) {
        return ConversionResult::CreateNumericValOutOfRange(negative ? CONV_RANGE_BELOW_MINIMUM
                                                                     : CONV_RANGE_ABOVE_MAXIMUM);
    }
    if (value.Exponent >= 0 || !value.HasFraction()) {
        return nullptr;
    }
    if (in_fromApplication) {
        return ConversionResult::CreateStrRightTruncErr();
    }
    return ConversionResult::CreateFractionalTrunc(negative ? CONV_TRUNCATED_FROM_NEGATIVE
                                                            : CONV_TRUNCATED_FROM_NON_NEGATIVE);
}

template AutoPtr<ConversionResult> ParseCharToInteger<int64_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<int32_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<int16_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<int8_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<uint64_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<uint32_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<uint16_t>(const char*, uint64_t, bool, void*);
template AutoPtr<ConversionResult> ParseCharToInteger<uint8_t>(const char*, uint64_t, bool, void*);

AutoPtr<ConversionResult> ParseCharToInt64(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<int64_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToInt32(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<int32_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToInt16(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<int16_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToInt8(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<int8_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToUInt64(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<uint64_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToUInt32(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<uint32_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToUInt16(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<uint16_t>(t, n, a, v);
}
AutoPtr<ConversionResult> ParseCharToUInt8(const char* t, uint64_t n, bool a, void* v) {
    return ParseCharToInteger<uint8_t>(t, n, a, v);
}

}  // namespace Orvex::Support
