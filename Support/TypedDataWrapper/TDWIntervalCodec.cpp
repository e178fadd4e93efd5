// TDWIntervalCodec: the shared interval algorithms.
#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

#include <cstring>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/LocateSeparators.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

constexpr uint64_t kTDWIntervalCodecPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};
constexpr int64_t kMaxPowerOfTen = 19;

[[noreturn]] void Throw(SupportErrorCode in_code, const std::string& in_param) {
    throw SupportException(SupportError(in_code), std::vector<orvex_wstring>{orvex_wstring(in_param)});
}

// Strict: digits with an optional leading '+'; anything else, an empty field or a value above 32
// bits fails.
bool ReadField(const char* in_text, size_t in_length, uint32_t& out_value) {
    try {
        out_value = NumberConverter::ConvertCharsWithLengthToUInt32(in_text, in_length, true);
        return true;
    } catch (const ErrorException&) {
        return false;
    }
}

void AppendTwoDigits(std::string& io_text, uint32_t in_value) {
    if (in_value < 10) {
        io_text += '0';
    }
    io_text += std::to_string(in_value);
}

}  // namespace

bool TDWIntervalCodec::IsWithinLimits(const TDWIntervalLayout& in_layout, const uint32_t* in_fields) {
    for (uint8_t i = 0; i < in_layout.fieldCount; ++i) {
        if (in_fields[i] > in_layout.limits[i]) {
            return false;
        }
    }
    return true;
}

bool TDWIntervalCodec::IsZero(const TDWIntervalLayout& in_layout, const uint32_t* in_fields) {
    for (uint8_t i = 0; i < in_layout.fieldCount; ++i) {
        if (in_fields[i] != 0) {
            return false;
        }
    }
    return true;
}

int TDWIntervalCodec::Compare(const TDWIntervalLayout& in_layout, const uint32_t* in_left,
                              bool in_leftIsNegative, const uint32_t* in_right, bool in_rightIsNegative) {
    const bool leftNegative = in_leftIsNegative && !IsZero(in_layout, in_left);
    const bool rightNegative = in_rightIsNegative && !IsZero(in_layout, in_right);
    if (leftNegative != rightNegative) {
        return leftNegative ? -1 : 1;
    }
    int magnitude = 0;
    for (uint8_t i = 0; i < in_layout.fieldCount && magnitude == 0; ++i) {
        if (in_left[i] != in_right[i]) {
            magnitude = in_left[i] < in_right[i] ? -1 : 1;
        }
    }
    return leftNegative ? -magnitude : magnitude;
}

std::string TDWIntervalCodec::ToString(const TDWIntervalLayout& in_layout, const uint32_t* in_fields,
                                       bool in_isNegative, int64_t in_precision) {
    std::string text;
    if (in_isNegative && !IsZero(in_layout, in_fields)) {
        text += '-';
    }
    text += std::to_string(in_fields[0]);
    const uint8_t clockFields = in_layout.hasFraction ? in_layout.fieldCount - 1 : in_layout.fieldCount;
    for (uint8_t i = 1; i < clockFields; ++i) {
        text += in_layout.separators[i - 1];
        AppendTwoDigits(text, in_fields[i]);
    }
    if (in_layout.hasFraction) {
        const uint32_t fraction = in_fields[in_layout.fieldCount - 1];
        const std::string digits = std::to_string(fraction);
        const size_t precision = in_precision < 0 ? digits.size() : static_cast<size_t>(in_precision);
        // A fraction shown with no digits would leave a bare point that no parser reads back.
        if (fraction != 0 && precision > 0) {
            text += '.';
            // Right-aligned in a zero-filled field at least precision wide, then cut to precision:
            // the digits are units of 10^-p for the caller's p.
            std::string field =
                digits.size() < precision ? std::string(precision - digits.size(), '0') + digits : digits;
            text.append(field, 0, precision);
        }
    }
    return text;
}

void TDWIntervalCodec::CheckFields(const TDWIntervalLayout& in_layout, const uint32_t* in_fields,
                                   bool in_isNegative) {
    if (!IsWithinLimits(in_layout, in_fields)) {
        Throw(in_layout.errorCode, ToString(in_layout, in_fields, in_isNegative, kNoPrecision));
    }
}

void TDWIntervalCodec::Parse(const TDWIntervalLayout& in_layout, const char* in_text, size_t in_length,
                             int64_t in_leadingPrecision, int64_t in_fractionalPrecision,
                             bool in_throwOnError, uint32_t* out_fields, bool& out_isNegative) {
    out_isNegative = false;
    size_t start = 0;
    if (in_text && in_length > 0 && (in_text[0] == '-' || in_text[0] == '+')) {
        out_isNegative = in_text[0] == '-';
        start = 1;
    }
    // Made only on failure: a parse that succeeds allocates nothing.
    auto afterSign = [&] {
        return in_text ? std::string(in_text + start, in_length - start) : std::string();
    };

    auto fail = [&](SupportErrorCode in_code, const std::string& in_param) {
        if (in_throwOnError) {
            Throw(in_code, in_param);
        }
        for (uint8_t i = 0; i < in_layout.fieldCount; ++i) {
            out_fields[i] = kInvalidField;
        }
    };

    const size_t separatorCount = std::strlen(in_layout.separators);
    size_t positions[kMaxFields] = {};
    size_t found = 0;
    if (in_text && separatorCount > 0) {
        found = static_cast<size_t>(LocateSeparators(in_text + start, in_length - start, in_layout.separators,
                                                     separatorCount, positions));
        for (size_t i = 0; i < found; ++i) {
            positions[i] += start;
        }
    }
    if (!in_text || found < in_layout.requiredSeparators) {
        return fail(in_layout.errorCode, afterSign());
    }

    uint32_t fields[kMaxFields] = {};
    size_t segmentStart = start;
    for (size_t segment = 0; segment <= found; ++segment) {
        const size_t segmentEnd = segment < found ? positions[segment] : in_length;
        if (!ReadField(in_text + segmentStart, segmentEnd - segmentStart, fields[segment])) {
            return fail(in_layout.errorCode, afterSign());
        }
        segmentStart = segmentEnd + 1;
    }

    if (in_leadingPrecision != kNoPrecision) {
        const int64_t digits = in_leadingPrecision > kMaxPowerOfTen ? kMaxPowerOfTen : in_leadingPrecision;
        if (digits < 0 || fields[0] >= kTDWIntervalCodecPowersOfTen[digits]) {
            return fail(SE_LEADING_PRECISION_EXCEEDED, std::to_string(in_leadingPrecision));
        }
    }

    const bool fractionWritten = in_layout.hasFraction && found == separatorCount;
    if (fractionWritten && in_fractionalPrecision != kNoPrecision) {
        const int64_t written = static_cast<int64_t>(in_length - (positions[found - 1] + 1));
        if (in_fractionalPrecision < 0 || written > in_fractionalPrecision) {
            return fail(SE_FRACTIONAL_PRECISION_EXCEEDED, std::to_string(in_fractionalPrecision));
        }
        const int64_t shift = in_fractionalPrecision - written > kMaxPowerOfTen
                                  ? kMaxPowerOfTen
                                  : in_fractionalPrecision - written;
        uint32_t& fraction = fields[in_layout.fieldCount - 1];
        uint64_t scaled = 0;
        // Only a precision beyond nine digits can push the fraction past 32 bits; it must fail
        // rather than keep a wrapped value.
        if (__builtin_mul_overflow(static_cast<uint64_t>(fraction), kTDWIntervalCodecPowersOfTen[shift],
                                   &scaled) ||
            scaled > kInvalidField) {
            return fail(SE_FRACTIONAL_PRECISION_EXCEEDED, std::to_string(in_fractionalPrecision));
        }
        fraction = static_cast<uint32_t>(scaled);
    }

    if (in_throwOnError && !IsWithinLimits(in_layout, fields)) {
        Throw(in_layout.errorCode, in_layout.rangeErrorShowsValue
                                       ? ToString(in_layout, fields, out_isNegative, kNoPrecision)
                                       : afterSign());
    }

    for (uint8_t i = 0; i < in_layout.fieldCount; ++i) {
        out_fields[i] = fields[i];
    }
    if (IsZero(in_layout, fields)) {
        out_isNegative = false;
    }
}

std::string TDWIntervalCodec::ToNarrow(const orvex_wstring& in_text) {
    return in_text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

}  // namespace Orvex::Support
