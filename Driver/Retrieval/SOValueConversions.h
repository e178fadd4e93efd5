// SOValueConversions: the conversions of one HiveServer2 cell value, as the server sent it, into the
// value of a column's target type, with the range tests that decide when a value does not fit.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "Driver/Core/SOValueKind.h"
#include "Driver/Retrieval/SOConversionFailureThrower.h"
#include "Driver/Retrieval/SORetrievalErrors.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::SparkODBC {

// The fixed-size targets: the C type of the value written and, for the narrow integers, the range a
// value must lie in. The 64-bit and floating targets have rules of their own (below).
template <SOValueKind Target>
struct SOTargetTraits;

template <class T, int64_t Min, int64_t Max>
struct SORangedTarget {
    using Type = T;
    static constexpr int64_t kMin = Min;
    static constexpr int64_t kMax = Max;
};

template <>
struct SOTargetTraits<SO_VK_BIT> : SORangedTarget<uint8_t, 0, 1> {};
template <>
struct SOTargetTraits<SO_VK_INT8> : SORangedTarget<int8_t, INT8_MIN, INT8_MAX> {};
template <>
struct SOTargetTraits<SO_VK_UINT8> : SORangedTarget<uint8_t, 0, UINT8_MAX> {};
template <>
struct SOTargetTraits<SO_VK_INT16> : SORangedTarget<int16_t, INT16_MIN, INT16_MAX> {};
template <>
struct SOTargetTraits<SO_VK_UINT16> : SORangedTarget<uint16_t, 0, UINT16_MAX> {};
template <>
struct SOTargetTraits<SO_VK_INT32> : SORangedTarget<int32_t, INT32_MIN, INT32_MAX> {};
template <>
struct SOTargetTraits<SO_VK_UINT32> : SORangedTarget<uint32_t, 0, UINT32_MAX> {};
template <>
struct SOTargetTraits<SO_VK_INT64> {
    using Type = int64_t;
};
template <>
struct SOTargetTraits<SO_VK_UINT64> {
    using Type = uint64_t;
};
template <>
struct SOTargetTraits<SO_VK_DOUBLE32> {
    using Type = float;
};
template <>
struct SOTargetTraits<SO_VK_DOUBLE64> {
    using Type = double;
};

template <SOValueKind Kind>
constexpr bool SOIsIntegerKind =
    Kind == SO_VK_INT8 || Kind == SO_VK_INT16 || Kind == SO_VK_INT32 || Kind == SO_VK_INT64;

template <SOValueKind Kind>
constexpr bool SOIsBytesKind = Kind == SO_VK_STRING || Kind == SO_VK_BINARY;

// Byte images and byte values are copied as they lie in memory, which is the wire's order only here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "byte images assume a little-endian machine");

constexpr double kSOTwoTo63 = 9223372036854775808.0;
constexpr double kSOTwoTo64 = 18446744073709551616.0;

// Room for the longest text image: a double's 15 significant digits with sign, point and exponent.
constexpr size_t kSOImageCapacity = 32;

// The text image of a non-text value, as a character target receives it; returns its length.
template <SOValueKind Source, class V>
size_t SOMakeTextImage(const V& in_value, char* out_text) {
    if constexpr (Source == SO_VK_BOOL) {
        if (in_value) {
            std::memcpy(out_text, "true", 4);
            return 4;
        }
        std::memcpy(out_text, "false", 5);
        return 5;
    } else if constexpr (Source == SO_VK_DOUBLE64) {
        return Support::NumberConverter::ConvertDoubleToCharArray(in_value, out_text);
    } else {
        static_assert(SOIsIntegerKind<Source>);
        return static_cast<size_t>(std::to_chars(out_text, out_text + kSOImageCapacity, in_value).ptr -
                                   out_text);
    }
}

// The byte image of a non-text value, as a binary target receives it: the value's bytes, least
// significant first; a boolean is one byte 0 or 1.
template <SOValueKind Source, class V>
size_t SOMakeByteImage(const V& in_value, char* out_bytes) {
    if constexpr (Source == SO_VK_BOOL) {
        out_bytes[0] = in_value ? 1 : 0;
        return 1;
    } else {
        std::memcpy(out_bytes, &in_value, sizeof in_value);
        return sizeof in_value;
    }
}

// The text the decimal path parses for a non-text value: "1" or "0" for booleans, else the text image.
template <SOValueKind Source, class V>
size_t SOMakeDecimalText(const V& in_value, char* out_text) {
    if constexpr (Source == SO_VK_BOOL) {
        out_text[0] = in_value ? '1' : '0';
        return 1;
    } else {
        return SOMakeTextImage<Source>(in_value, out_text);
    }
}

namespace SOConversionDetail {

// Bytes that stand for an integer of the target's width, least significant first.
template <class T>
T LoadLittleEndian(const std::string& in_bytes) {
    T value;
    std::memcpy(&value, in_bytes.data(), sizeof value);
    return value;
}

// The whole text as the target's number: a number followed by other text is none.
template <SOValueKind Target>
typename SOTargetTraits<Target>::Type ParseWholeText(const std::string& in_text) {
    using Support::NumberConverter;
    if constexpr (Target == SO_VK_BIT) {
        const uint8_t value = NumberConverter::ConvertStringToUInt8(in_text, true);
        if (value > 1) {
            SOConversionFailureThrower<SO_VK_STRING, SO_VK_BIT>(in_text);
        }
        return value;
    } else if constexpr (Target == SO_VK_INT8) {
        return NumberConverter::ConvertStringToInt8(in_text, true);
    } else if constexpr (Target == SO_VK_UINT8) {
        return NumberConverter::ConvertStringToUInt8(in_text, true);
    } else if constexpr (Target == SO_VK_INT16) {
        return NumberConverter::ConvertStringToInt16(in_text, true);
    } else if constexpr (Target == SO_VK_UINT16) {
        return NumberConverter::ConvertStringToUInt16(in_text, true);
    } else if constexpr (Target == SO_VK_INT32) {
        return NumberConverter::ConvertStringToInt32(in_text, true);
    } else if constexpr (Target == SO_VK_UINT32) {
        return NumberConverter::ConvertStringToUInt32(in_text, true);
    } else if constexpr (Target == SO_VK_INT64) {
        return NumberConverter::ConvertStringToInt64(in_text, true);
    } else if constexpr (Target == SO_VK_UINT64) {
        return NumberConverter::ConvertStringToUInt64(in_text, true);
    } else if constexpr (Target == SO_VK_DOUBLE32) {
        const double value = NumberConverter::ConvertStringToDouble(in_text, true);
        if (!SOIsSingleValue(value)) {
            SOConversionFailureThrower<SO_VK_STRING, SO_VK_DOUBLE32>(in_text);
        }
        return static_cast<float>(value);
    } else {
        static_assert(Target == SO_VK_DOUBLE64);
        return NumberConverter::ConvertStringToDouble(in_text, true);
    }
}

template <SOValueKind Target>
typename SOTargetTraits<Target>::Type ParseText(const std::string& in_text) {
    try {
        return ParseWholeText<Target>(in_text);
    } catch (const Support::NumberConversionInvalidDataException& e) {
        SOThrowTextIsNoNumber(e);
    }
}

template <SOValueKind Target>
typename SOTargetTraits<Target>::Type ReadBytes(const std::string& in_bytes) {
    using T = typename SOTargetTraits<Target>::Type;
    if constexpr (Target == SO_VK_BIT) {
        int64_t value = 2;
        switch (in_bytes.size()) {
        case 1:
            value = LoadLittleEndian<int8_t>(in_bytes);
            break;
        case 2:
            value = LoadLittleEndian<int16_t>(in_bytes);
            break;
        case 4:
            value = LoadLittleEndian<int32_t>(in_bytes);
            break;
        case 8:
            value = LoadLittleEndian<int64_t>(in_bytes);
            break;
        default:
            break;
        }
        if (value != 0 && value != 1) {
            SOConversionFailureThrower<SO_VK_BINARY, SO_VK_BIT>(in_bytes);
        }
        return static_cast<T>(value);
    } else {
        if (in_bytes.size() != sizeof(T)) {
            SOConversionFailureThrower<SO_VK_BINARY, Target>(in_bytes);
        }
        return LoadLittleEndian<T>(in_bytes);
    }
}

template <SOValueKind Source, SOValueKind Target, class V>
typename SOTargetTraits<Target>::Type FromInteger(V in_value) {
    using T = typename SOTargetTraits<Target>::Type;
    if constexpr (Target == SO_VK_DOUBLE32 || Target == SO_VK_DOUBLE64 || Target == SO_VK_INT64) {
        return static_cast<T>(in_value);
    } else if constexpr (Target == SO_VK_UINT64) {
        if (in_value < 0) {
            SOConversionFailureThrower<Source, Target>(in_value);
        }
        return static_cast<T>(in_value);
    } else {
        const int64_t wide = in_value;
        if (wide < SOTargetTraits<Target>::kMin || wide > SOTargetTraits<Target>::kMax) {
            SOConversionFailureThrower<Source, Target>(in_value);
        }
        return static_cast<T>(in_value);
    }
}

// Range tests on the real value, before truncation toward zero; NaN fails every comparison.
template <SOValueKind Target>
typename SOTargetTraits<Target>::Type FromDouble(double in_value) {
    using T = typename SOTargetTraits<Target>::Type;
    if constexpr (Target == SO_VK_DOUBLE64) {
        return in_value;
    } else if constexpr (Target == SO_VK_DOUBLE32) {
        if (!SOIsSingleValue(in_value)) {
            SOConversionFailureThrower<SO_VK_DOUBLE64, Target>(in_value);
        }
        return static_cast<float>(in_value);
    } else if constexpr (Target == SO_VK_INT64) {
        if (!(in_value >= -kSOTwoTo63 && in_value < kSOTwoTo63)) {
            SOConversionFailureThrower<SO_VK_DOUBLE64, Target>(in_value);
        }
        return static_cast<T>(in_value);
    } else if constexpr (Target == SO_VK_UINT64) {
        if (!(in_value >= 0 && in_value < kSOTwoTo64)) {
            SOConversionFailureThrower<SO_VK_DOUBLE64, Target>(in_value);
        }
        return static_cast<T>(in_value);
    } else {
        if (!(in_value >= static_cast<double>(SOTargetTraits<Target>::kMin) &&
              in_value <= static_cast<double>(SOTargetTraits<Target>::kMax))) {
            SOConversionFailureThrower<SO_VK_DOUBLE64, Target>(in_value);
        }
        return static_cast<T>(in_value);
    }
}

}  // namespace SOConversionDetail

// One cell value of kind Source as the fixed-size Target's value; throws the conversion-failure
// report, or the text parser's own error, when it does not fit.
template <SOValueKind Source, SOValueKind Target, class V>
typename SOTargetTraits<Target>::Type SOConvertToFixed(const V& in_value) {
    using T = typename SOTargetTraits<Target>::Type;
    if constexpr (Source == SO_VK_BOOL) {
        return static_cast<T>(in_value ? 1 : 0);
    } else if constexpr (Source == SO_VK_DOUBLE64) {
        return SOConversionDetail::FromDouble<Target>(in_value);
    } else if constexpr (Source == SO_VK_STRING) {
        return SOConversionDetail::ParseText<Target>(in_value);
    } else if constexpr (Source == SO_VK_BINARY) {
        return SOConversionDetail::ReadBytes<Target>(in_value);
    } else {
        static_assert(SOIsIntegerKind<Source>);
        return SOConversionDetail::FromInteger<Source, Target>(in_value);
    }
}

// Servers send every TIMESTAMP as "YYYY-MM-DD hh:mm:ss" with up to nine fraction digits after a point.
// That one form is read here digit by digit, as the general parser would read it; false, with the
// value untouched, for any other text, which the general parser then reads with its own errors.
inline bool SOReadPlainTimestamp(const char* in_text, size_t in_length, Support::TDWTimestamp& out_value) {
    if (in_length < 19 || in_length > 29 || (in_length > 19 && in_text[19] != '.') || in_text[4] != '-' ||
        in_text[7] != '-' || in_text[10] != ' ' || in_text[13] != ':' || in_text[16] != ':') {
        return false;
    }
    // A byte below '0' wraps to a large value, so one comparison tests a digit.
    const auto digit = [in_text](size_t in_at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(in_text[in_at])) - '0';
    };
    const auto pair = [&digit](size_t in_at) { return digit(in_at) * 10 + digit(in_at + 1); };
    constexpr size_t kDigitPositions[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    bool bad = false;
    for (size_t at : kDigitPositions) {
        bad |= digit(at) > 9;
    }
    uint32_t fraction = 0;
    for (size_t at = 20; at < in_length; ++at) {
        bad |= digit(at) > 9;
        fraction = fraction * 10 + digit(at);
    }
    if (bad) {
        return false;
    }
    // Nanoseconds: a shorter fraction is scaled up, ".5" being half a second.
    constexpr uint32_t kScale[] = {1000000000, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
    out_value.Year = static_cast<int16_t>(pair(0) * 100 + pair(2));
    out_value.Month = static_cast<uint16_t>(pair(5));
    out_value.Day = static_cast<uint16_t>(pair(8));
    out_value.Hour = static_cast<uint16_t>(pair(11));
    out_value.Minute = static_cast<uint16_t>(pair(14));
    out_value.Second = static_cast<uint16_t>(pair(17));
    out_value.Fraction = fraction * kScale[in_length > 20 ? in_length - 20 : 0];
    return true;
}

}  // namespace Orvex::SparkODBC
