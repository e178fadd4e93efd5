// TDWIntervalCodec: validity, order, text form and parsing shared by the nine interval value types,
// which differ only in their fields and separators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/SupportError.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// The fields of one interval type, leading field first and Fraction (when there is one) last.
struct TDWIntervalLayout {
    uint8_t fieldCount;
    // One character per separator, in the order they appear in the text ("-", " ::." ...).
    const char* separators;
    uint8_t requiredSeparators;
    bool hasFraction;
    // The largest valid value of each field; Fraction is not limited by IsValid.
    uint32_t limits[5];
    SupportErrorCode errorCode;
    // A value out of range is reported with its text rather than the text that was parsed.
    bool rangeErrorShowsValue;
};

class TDWIntervalCodec {
public:
    static constexpr uint8_t kMaxFields = 5;
    static constexpr uint32_t kMaxLeadingField = 999999999;
    static constexpr uint32_t kMaxFraction = 999999999;
    // Every numeric field of the invalid marker holds this.
    static constexpr uint32_t kInvalidField = 0xFFFFFFFF;
    // Precision argument of ToString and Parse that means "none given".
    static constexpr int64_t kNoPrecision = -1;

    TDWIntervalCodec() = delete;

    static bool IsWithinLimits(const TDWIntervalLayout& in_layout, const uint32_t* in_fields);
    static bool IsZero(const TDWIntervalLayout& in_layout, const uint32_t* in_fields);

    // -1, 0 or 1. A zero counts as positive whatever its sign flag, so 1 + (-1) equals 0 however the
    // arithmetic left the flag; otherwise negative values sort below positive ones, larger magnitudes
    // further out.
    static int Compare(const TDWIntervalLayout& in_layout, const uint32_t* in_left, bool in_leftIsNegative,
                       const uint32_t* in_right, bool in_rightIsNegative);

    // in_precision: fraction digits to show; kNoPrecision shows all digits of Fraction.
    static std::string ToString(const TDWIntervalLayout& in_layout, const uint32_t* in_fields,
                                bool in_isNegative, int64_t in_precision);

    // Throws the layout's SupportException with the value's text when a field is out of range.
    static void CheckFields(const TDWIntervalLayout& in_layout, const uint32_t* in_fields,
                            bool in_isNegative);

    // Reads in_length bytes of in_text (a NUL ends the separator search). kNoPrecision skips the
    // matching precision check. Without in_throwOnError a bad text leaves the invalid marker in the
    // fields and throws nothing, and the range check is skipped.
    static void Parse(const TDWIntervalLayout& in_layout, const char* in_text, size_t in_length,
                      int64_t in_leadingPrecision, int64_t in_fractionalPrecision, bool in_throwOnError,
                      uint32_t* out_fields, bool& out_isNegative);

    // The narrow text of a wide argument, in the application's encoding.
    static std::string ToNarrow(const orvex_wstring& in_text);
};

}  // namespace Orvex::Support
