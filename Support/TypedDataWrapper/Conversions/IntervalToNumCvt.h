// IntervalToNumCvt: an application's single-field interval parameter into an SQL integer or exact
// numeric cell; a multi-field interval has no number and is refused, from a parameter or a cell.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// Target: the integer type of the cell (int8_t ... uint64_t) or TDWExactNumericType for NUMERIC and
// DECIMAL cells. Stateless.
template <class Target>
class IntervalToNumCvt : public ICToSqlConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override {
        const IntervalKindInfo& kind =
            IntervalKindInfo::Get(in_source.GetMetadata().GetTDWType(), "IntervalToNumCvt");
        // Refused whatever the parameter holds, a NULL included.
        if (kind.Leading != kind.Last) {
            return ConversionResult::CreateInvalidMultiFieldIntervalConversion();
        }
        if (in_source.IsNull()) {
            io_target.SetNull(true);
            return nullptr;
        }
        io_target.SetNull(false);
        const uint8_t* buffer = in_source.GetBuffer();
        if (buffer == nullptr) {
            return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
        }
        IntervalFields fields;
        fields.LoadCStruct(kind, buffer);
        const uint32_t value = static_cast<uint32_t>(fields.Units[kind.Leading]);
        if constexpr (std::is_same_v<Target, TDWExactNumericType>) {
            return StoreExact(kind, value, static_cast<uint32_t>(fields.Fraction), fields.IsNegative,
                              in_source.GetMetadata().GetPrecision(), io_target);
        } else {
            return StoreInteger(value, fields.IsNegative, io_target);
        }
    }

    // Only multi-field interval cells reach this side: they have no number.
    AutoPtr<ConversionResult> Convert(SqlData&, SqlData&) override {
        return ConversionResult::CreateInvalidMultiFieldIntervalConversion();
    }

private:
    // The low bytes are written before the range test, as an integer parameter's cut value.
    static AutoPtr<ConversionResult> StoreInteger(uint32_t in_value, bool in_isNegative, SqlData& io_target) {
        if constexpr (std::is_integral_v<Target>) {
            const uint64_t magnitude = in_value;
            const Target stored = static_cast<Target>(in_isNegative ? uint64_t{0} - magnitude : magnitude);
            std::memcpy(io_target.GetBuffer(), &stored, sizeof(stored));
            if (in_isNegative) {
                if constexpr (std::is_signed_v<Target>) {
                    const uint64_t limit =
                        uint64_t{0} -
                        static_cast<uint64_t>(static_cast<int64_t>(std::numeric_limits<Target>::min()));
                    if (magnitude > limit) {
                        return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
                    }
                } else {
                    // Even a negative zero has no unsigned form.
                    return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_BELOW_MINIMUM);
                }
            } else if (magnitude > static_cast<uint64_t>(std::numeric_limits<Target>::max())) {
                return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_ABOVE_MAXIMUM);
            }
        }
        return nullptr;
    }

    static AutoPtr<ConversionResult> StoreExact(const IntervalKindInfo& in_kind, uint32_t in_value,
                                                uint32_t in_fraction, bool in_isNegative,
                                                int16_t in_sourcePrecision, SqlData& io_target);
};

// The exact-numeric body, shared by every target type's instantiation.
AutoPtr<ConversionResult> StoreIntervalAsExact(const IntervalKindInfo& in_kind, uint32_t in_value,
                                               uint32_t in_fraction, bool in_isNegative,
                                               int16_t in_sourcePrecision, SqlData& io_target);

template <class Target>
AutoPtr<ConversionResult> IntervalToNumCvt<Target>::StoreExact(const IntervalKindInfo& in_kind,
                                                               uint32_t in_value, uint32_t in_fraction,
                                                               bool in_isNegative, int16_t in_sourcePrecision,
                                                               SqlData& io_target) {
    return StoreIntervalAsExact(in_kind, in_value, in_fraction, in_isNegative, in_sourcePrecision, io_target);
}

extern template class IntervalToNumCvt<int8_t>;
extern template class IntervalToNumCvt<uint8_t>;
extern template class IntervalToNumCvt<int16_t>;
extern template class IntervalToNumCvt<uint16_t>;
extern template class IntervalToNumCvt<int32_t>;
extern template class IntervalToNumCvt<uint32_t>;
extern template class IntervalToNumCvt<int64_t>;
extern template class IntervalToNumCvt<uint64_t>;
extern template class IntervalToNumCvt<TDWExactNumericType>;

}  // namespace Orvex::Support
