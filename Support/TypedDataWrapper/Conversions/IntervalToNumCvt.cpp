#include "Support/TypedDataWrapper/Conversions/IntervalToNumCvt.h"

#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> StoreIntervalAsExact(const IntervalKindInfo& in_kind, uint32_t in_value,
                                               uint32_t in_fraction, bool in_isNegative,
                                               int16_t in_sourcePrecision, SqlData& io_target) {
    auto* target = static_cast<TDWExactNumericType*>(io_target.GetBuffer());
    if (!in_kind.HasSeconds()) {
        // The cell's precision and scale are not applied to a whole number of units.
        TDWExactNumericType value(in_value);
        if (in_isNegative) {
            value.Negate();
        }
        *target = value;
        return nullptr;
    }
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const int16_t sourcePrecision = ClampFractionalPrecision(in_sourcePrecision);
    if (in_fraction >= GetPowerOfTen(static_cast<uint32_t>(sourcePrecision))) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    const int32_t scale = metadata.GetScale() < 0 ? 0 : metadata.GetScale();
    const int32_t wholeDigits = metadata.GetPrecision() - scale;
    if (NumberConverter::GetNumberOfDigitsUInt32(in_value) > wholeDigits) {
        return ConversionResult::CreateNumericValOutOfRange(in_isNegative ? CONV_RANGE_BELOW_MINIMUM
                                                                          : CONV_RANGE_ABOVE_MAXIMUM);
    }
    // The fraction moves from the parameter's precision to the cell's scale; digits the scale cannot
    // hold are reported, never taken as whole seconds.
    uint64_t fraction = in_fraction;
    AutoPtr<ConversionResult> lost;
    int16_t fractionScale = sourcePrecision;
    if (sourcePrecision > scale) {
        lost = RescaleFraction(fraction, sourcePrecision, static_cast<int16_t>(scale), in_isNegative);
        fractionScale = static_cast<int16_t>(scale);
    }
    TDWExactNumericType value(in_value);
    value.TruncateToScale(static_cast<int16_t>(scale));
    TDWExactNumericType part(fraction);
    part.Exponent = static_cast<int16_t>(-fractionScale);
    part.TruncateToScale(static_cast<int16_t>(scale));
    value = value + part;
    if (in_isNegative) {
        value.Negate();
    }
    *target = value;
    return lost;
}

template class IntervalToNumCvt<int8_t>;
template class IntervalToNumCvt<uint8_t>;
template class IntervalToNumCvt<int16_t>;
template class IntervalToNumCvt<uint16_t>;
template class IntervalToNumCvt<int32_t>;
template class IntervalToNumCvt<uint32_t>;
template class IntervalToNumCvt<int64_t>;
template class IntervalToNumCvt<uint64_t>;
template class IntervalToNumCvt<TDWExactNumericType>;

}  // namespace Orvex::Support
