// The fitting of exact values to a NUMERIC or DECIMAL target, kept with the conversions that use it.
#include <algorithm>
#include <cstdint>

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

constexpr uint16_t TDW_EXACT_NUMERIC_TYPE_FIT_POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000};

// Decimal digits that a value of wordCount words (sign word included) can have at most.
int32_t TDWExactNumericTypeFitDigitBound(uint16_t in_wordCount) {
    return (static_cast<int32_t>(in_wordCount) - 1) * 16 * 30103 / 100000 + 1;
}

}  // namespace

AutoPtr<ConversionResult> TDWExactNumericType::FitToPrecisionAndScale(int16_t sourcePrecision,
                                                                      TDWExactNumericType& out,
                                                                      const SqlTypeMetadata& target) const {
    // The caller's digit bound is not relied on: a digit count of parsed text ("1e5" has one digit)
    // or an application's precision byte says nothing sure about the value, and a value that passes
    // must be a value of the target type.
    static_cast<void>(sourcePrecision);
    const bool negative = GetSign() == 1;
    const int32_t targetScale = target.GetScale();
    out = *this;
    if (targetScale < -MAX_ARITH_EXPONENT || targetScale > MAX_ARITH_EXPONENT) {
        out.SetInvalid();
        return ConversionResult::CreateNumericValOutOfRange(RangeSide(negative));
    }
    const int32_t sourceScale = -static_cast<int32_t>(Exponent);
    AutoPtr<ConversionResult> result;
    if (sourceScale > targetScale) {
        int32_t drop = sourceScale - targetScale;
        bool lost = false;
        while (drop > 4 && out.GetSign() != 2) {
            lost |= out.DivideBySmall(10000) != 0;
            drop -= 4;
        }
        if (drop <= 4) {
            lost |= out.DivideBySmall(TDW_EXACT_NUMERIC_TYPE_FIT_POWERS_OF_TEN[drop]) != 0;
        }
        out.Exponent = static_cast<int16_t>(-targetScale);
        if (lost) {
            result = ConversionResult::CreateFractionalTrunc(TruncationSide(negative));
        }
    } else if (sourceScale < targetScale) {
        out.IncreaseScale(static_cast<uint16_t>(targetScale - sourceScale));
        if (!out.IsValid()) {
            return ConversionResult::CreateNumericValOutOfRange(RangeSide(negative));
        }
    }
    const int32_t precision = target.GetPrecision();
    const int32_t bound = targetScale > 0
                              ? std::max(TDWExactNumericTypeFitDigitBound(out.WordCount), targetScale)
                              : TDWExactNumericTypeFitDigitBound(out.WordCount) - targetScale;
    if (bound > precision && out.GetPrecision() > precision) {
        return ConversionResult::CreateNumericValOutOfRange(RangeSide(negative));
    }
    return result;
}

}  // namespace Orvex::Support
