// ExactToIntegerRule: the NumToNumCvt rule that takes a NUMERIC or DECIMAL value into one of the eight
// integer types on the CAST and fetch roads.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// The range is judged on the value with its fraction dropped toward zero, so -0.5 fits every unsigned
// type as 0; a dropped non-zero fraction is reported (FractionalTrunc). Out of range, the extracted
// value is stored all the same: it means nothing.
template <class T>
struct ExactToIntegerRule {
    static_assert(std::is_integral_v<T>, "an integer target");
    using Source = TDWExactNumericType;
    using Target = T;
    static constexpr bool SETS_SQL_LENGTH = true;

    static bool Apply(const TDWExactNumericType& in_value, T& out_value, const SqlTypeMetadata* in_target,
                      AutoPtr<ConversionResult>& out_result) {
        if constexpr (std::is_signed_v<T> || sizeof(T) == sizeof(uint64_t)) {
            return ExactToNumberRule<T>::Apply(in_value, out_value, in_target, out_result);
        } else {
            // The narrow unsigned extractions refuse a negative value before dropping its fraction; the
            // 64-bit one drops it first, and the narrower range is checked here.
            const bool isNegative = in_value.GetSign() == 1;
            bool outOfRange = false;
            const uint64_t whole = in_value.GetUInt64(outOfRange);
            out_value = static_cast<T>(whole);
            if (outOfRange || whole > std::numeric_limits<T>::max()) {
                out_result = ConversionResult::CreateNumericValOutOfRange(RangeSide(isNegative));
            } else if (in_value.HasFraction()) {
                out_result = ConversionResult::CreateFractionalTrunc(TruncationSide(isNegative));
            }
            return true;
        }
    }
};

}  // namespace Orvex::Support
