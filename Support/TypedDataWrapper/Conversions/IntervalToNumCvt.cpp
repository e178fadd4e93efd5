#include "Support/TypedDataWrapper/Conversions/IntervalToNumCvt.h"

#include <algorithm>

#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldArithmetic.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

AutoPtr<ConversionResult> StoreIntervalAsExact(const IntervalKindInfo& in_kind, uint32_t in_value,
                                               uint32_t in_fraction, bool in_isNegative,
                                               int16_t in_sourcePrecision, SqlData& io_target) {
    io_target.SetFullLength(sizeof(TDWExactNumericType));
    if (io_target.GetLength() < sizeof(TDWExactNumericType)) {
        return CreateNoRoom();
    }
    auto* target = static_cast<TDWExactNumericType*>(io_target.GetBuffer());
    const SqlTypeMetadata& metadata = *io_target.GetMetadata();
    const int16_t sourcePrecision = ClampFractionalPrecision(in_sourcePrecision);
    if (in_kind.HasSeconds() && (in_value > MAX_INTERVAL_FIELD ||
                                 in_fraction >= GetPowerOfTen(static_cast<uint32_t>(sourcePrecision)))) {
        return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
    }
    const int32_t scale = std::max<int32_t>(metadata.GetScale(), 0);
    // A cell without a precision takes any number of digits; a zero whole part needs none, so 0.5
    // seconds fits NUMERIC(3,3).
    if (metadata.GetPrecision() > 0 && in_value != 0 &&
        NumberConverter::GetNumberOfDigitsUInt32(in_value) > metadata.GetPrecision() - scale) {
        return ConversionResult::CreateNumericValOutOfRange(RangeSide(in_isNegative));
    }
    if (!in_kind.HasSeconds()) {
        // The cell's scale is not applied to a whole number of units: the value carries its own.
        TDWExactNumericType value(in_value);
        if (in_isNegative) {
            value.Negate();
        }
        *target = value;
        return nullptr;
    }
    // The fraction moves from the source's precision to the cell's scale; digits the scale cannot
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

AutoPtr<ConversionResult> StoreIntervalAsCNumeric(const IntervalKindInfo& in_kind,
                                                  const IntervalFields& in_fields, int16_t in_sourcePrecision,
                                                  SqlCData& io_target) {
    uint64_t magnitude = static_cast<uint32_t>(in_fields.Units[in_kind.Leading]);
    int16_t scale = 0;
    if (in_kind.HasSeconds()) {
        scale = ClampFractionalPrecision(in_sourcePrecision);
        const uint64_t perSecond = GetPowerOfTen(static_cast<uint32_t>(scale));
        if (in_fields.Fraction >= perSecond) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
        // Below 2^32 x 10^9 + 10^9, far inside 64 bits.
        magnitude = magnitude * perSecond + in_fields.Fraction;
    }
    // The exact value goes through the one writer of the structure, which rescales it to the
    // descriptor's scale however large that is.
    TDWExactNumericType value(magnitude);
    value.Exponent = static_cast<int16_t>(-scale);
    if (in_fields.IsNegative) {
        value.Negate();
    }
    return ConvertExactNumericToNumericStruct(value, NumberConverter::GetNumberOfDigitsUInt64(magnitude),
                                              io_target.GetBuffer(), io_target);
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
