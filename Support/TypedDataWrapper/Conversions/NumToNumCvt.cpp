#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "Support/TypedDataWrapper/Conversions/ShortestExactNumeric.h"

namespace Orvex::Support {

namespace {

// Every digit count an exact value can have stays far below this; beyond it the exponent arithmetic
// of the kernel no longer holds.
bool HasWorkableExponent(int32_t in_exponent) {
    return in_exponent >= -TDWExactNumericType::MAX_ARITH_EXPONENT - 80 &&
           in_exponent <= TDWExactNumericType::MAX_ARITH_EXPONENT + 80;
}

}  // namespace

bool IsSoundExactValue(const TDWExactNumericType& in_value) {
    if (in_value.Status != 0 || in_value.WordCount < 2 ||
        in_value.WordCount > TDWExactNumericType::MAX_WORDS) {
        return false;
    }
    const uint16_t sign = in_value.Words[in_value.WordCount - 1];
    return (sign == 0 || sign == 0xFFFF) && HasWorkableExponent(in_value.Exponent);
}

bool DoubleToSingleRule::Apply(const double& in_value, float& out_value, const SqlTypeMetadata*,
                               AutoPtr<ConversionResult>& out_result) {
    // The largest single, as a double; beyond it the narrowing cast of a finite value would be
    // undefined. The infinities are values of both types.
    constexpr double LARGEST = FLT_MAX;
    if (std::isinf(in_value)) {
        out_value = static_cast<float>(in_value);
    } else if (in_value > LARGEST) {
        out_value = std::numeric_limits<float>::infinity();
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
    } else if (in_value < -LARGEST) {
        out_value = -std::numeric_limits<float>::infinity();
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
    } else {
        out_value = static_cast<float>(in_value);
    }
    return true;
}

template <class S>
bool ApproxToBitRule<S>::ApplyDouble(double in_value, uint8_t& out_value,
                                     AutoPtr<ConversionResult>& out_result) {
    if (std::isnan(in_value)) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
        return false;
    }
    if (in_value >= 2) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
        return false;
    }
    if (in_value < 0) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
        return false;
    }
    if (in_value == 0 || in_value == 1) {
        out_value = static_cast<uint8_t>(in_value);
        return true;
    }
    // Side 0 for the values between 0 and 1, as for exact sources.
    out_value = in_value < 1 ? 0 : 1;
    out_result = ConversionResult::CreateFractionalTrunc(in_value < 1 ? CONV_TRUNCATED_FROM_NEGATIVE
                                                                      : CONV_TRUNCATED_FROM_NON_NEGATIVE);
    return true;
}

template struct ApproxToBitRule<float>;
template struct ApproxToBitRule<double>;

bool ExactToBitRule::Apply(const TDWExactNumericType& in_value, uint8_t& out_value, const SqlTypeMetadata*,
                           AutoPtr<ConversionResult>& out_result) {
    static const TDWExactNumericType ONE(int32_t{1});
    static const TDWExactNumericType TWO(int32_t{2});
    const int sign = in_value.GetSign();
    if (sign == 1) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
        return false;
    }
    if (in_value >= TWO) {
        out_result = ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
        return false;
    }
    if (sign == 2) {
        out_value = 0;
        return true;
    }
    const int againstOne = in_value.Compare(ONE);
    if (againstOne == 2) {
        out_value = 1;
        return true;
    }
    out_value = againstOne == 1 ? 0 : 1;
    out_result = ConversionResult::CreateFractionalTrunc(againstOne == 1 ? CONV_TRUNCATED_FROM_NEGATIVE
                                                                         : CONV_TRUNCATED_FROM_NON_NEGATIVE);
    return true;
}

AutoPtr<ConversionResult> CheckExactWholeDigits(const TDWExactNumericType& in_value,
                                                const SqlTypeMetadata* in_target) {
    if (in_target == nullptr || in_target->GetPrecision() <= 0) {
        return nullptr;
    }
    const int32_t room =
        static_cast<int32_t>(in_target->GetPrecision()) - std::max<int32_t>(in_target->GetScale(), 0);
    // Digits of the whole part; a zero has none that matter.
    TDWExactNumericType whole = in_value;
    if (whole.Exponent < 0) {
        whole.TruncateToScale(0);
    }
    if (whole.GetSign() == 2) {
        return nullptr;
    }
    if (whole.GetPrecision() > room) {
        return ConversionResult::CreateNumericValOutOfRange(RangeSide(in_value.GetSign() == 1));
    }
    return nullptr;
}

template <class S>
bool ApproxToExactRule<S>::Apply(const S& in_value, TDWExactNumericType& out_value,
                                 const SqlTypeMetadata* in_target, AutoPtr<ConversionResult>& out_result) {
    if (!std::isfinite(in_value)) {
        out_result = ConversionResult::CreateNumericValOutOfRange(
            std::isnan(in_value) ? CONV_RANGE_UNKNOWN : RangeSide(in_value < 0));
        return false;
    }
    // The shortest text is the number the user wrote: 0.3 stays 0.3 and fits NUMERIC(p,1) exactly.
    TDWExactNumericType value = ShortestExactNumeric(in_value);
    const bool negative = value.GetSign() == 1;
    const int16_t scale = in_target == nullptr ? 0 : in_target->GetScale();
    if (static_cast<int32_t>(value.Exponent) < -static_cast<int32_t>(scale)) {
        TDWExactNumericType cut = value;
        cut.TruncateToScale(scale);
        if (cut != value) {
            out_result = ConversionResult::CreateFractionalTrunc(TruncationSide(in_value < 0));
        }
        value = cut;
    }
    out_value = value;
    if (in_target != nullptr && value.GetPrecision() > in_target->GetPrecision()) {
        out_result = ConversionResult::CreateNumericValOutOfRange(RangeSide(negative));
    }
    return true;
}

template struct ApproxToExactRule<float>;
template struct ApproxToExactRule<double>;

}  // namespace Orvex::Support
