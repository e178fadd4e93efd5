// IntervalToNumCvt: a single-field interval (an SQL cell or an application's parameter) into an
// integer or exact number, SQL cell or application buffer; a multi-field interval has no number and
// is refused.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// The exact-numeric bodies, shared by every instantiation. Into an SQL NUMERIC or DECIMAL cell: the
// whole units at exponent 0, or for SECOND the seconds and the fraction at the cell's scale; whole
// digits beyond precision minus scale are out of range.
AutoPtr<ConversionResult> StoreIntervalAsExact(const IntervalKindInfo& in_kind, uint32_t in_value,
                                               uint32_t in_fraction, bool in_isNegative,
                                               int16_t in_sourcePrecision, SqlData& io_target);
// Into an application's SQL_NUMERIC_STRUCT at the descriptor's precision and scale.
AutoPtr<ConversionResult> StoreIntervalAsCNumeric(const IntervalKindInfo& in_kind,
                                                  const IntervalFields& in_fields, int16_t in_sourcePrecision,
                                                  SqlCData& io_target);

// Target: the integer type of the cell or C buffer (int8_t ... uint64_t), or TDWExactNumericType for
// NUMERIC and DECIMAL cells and SQL_C_NUMERIC buffers. Stateless.
//
// The multi-field refusal comes before the NULL step, since it depends on the pair of types and not
// on the value: the target's length is set to the target's size and nothing else is touched, a NULL
// source included. That is why this class does not use the framed bases, whose NULL step comes first.
template <class Target>
class IntervalToNumCvt final : public ICToSqlConverter, public ISqlToSqlConverter, public ISqlToCConverter {
public:
    static constexpr bool IS_EXACT = std::is_same_v<Target, TDWExactNumericType>;
    // Bytes of the target value in a cell and in an application buffer.
    static constexpr int64_t SQL_SIZE = sizeof(Target);
    static constexpr int64_t C_SIZE = IS_EXACT ? 19 : sizeof(Target);

    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override {
        const IntervalKindInfo& kind = IntervalKindInfo::Get(in_source.GetMetadata().GetTDWType(), OPERATION);
        if (kind.Leading != kind.Last) {
            return ConversionResult::CreateInvalidMultiFieldIntervalConversion();
        }
        if (ConversionFrame::TakeNull(in_source, io_target)) {
            return nullptr;
        }
        if (AutoPtr<ConversionResult> invalid = ConversionFrame::CheckInput(in_source)) {
            return invalid;
        }
        IntervalFields fields;
        fields.LoadCStruct(kind, in_source.GetBuffer());
        return ToCell(kind, fields, in_source.GetMetadata().GetPrecision(), io_target);
    }

    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override {
        IntervalFields fields;
        AutoPtr<ConversionResult> result;
        const IntervalKindInfo* kind = BeginFromCell(in_source, io_target, fields, result);
        if (kind == nullptr) {
            return result;
        }
        return ToCell(*kind, fields, in_source.GetMetadata()->GetPrecision(), io_target);
    }

    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override {
        io_target.SetConvertedLength(C_SIZE);
        IntervalFields fields;
        AutoPtr<ConversionResult> result;
        const IntervalKindInfo* kind = BeginFromCell(in_source, io_target, fields, result);
        if (kind == nullptr) {
            return result;
        }
        if constexpr (IS_EXACT) {
            if (io_target.GetBuffer() == nullptr) {
                return CreateNoRoom();
            }
            return StoreIntervalAsCNumeric(*kind, fields, in_source.GetMetadata()->GetPrecision(), io_target);
        } else {
            if (ConversionFrame::GetRoom(io_target) < C_SIZE) {
                return CreateNoRoom();
            }
            io_target.SetLength(C_SIZE);
            return StoreInteger(*kind, fields, io_target.GetBuffer());
        }
    }

private:
    static constexpr char OPERATION[] = "IntervalToNumCvt::Convert";

    static void SetTargetLength(SqlData& io_target) { io_target.SetFullLength(SQL_SIZE); }
    static void SetTargetLength(SqlCData& io_target) { io_target.SetConvertedLength(C_SIZE); }

    // The steps both cell directions take before the value: the multi-field refusal, the NULL step and
    // the read. Null when out_result (none for a NULL source) is already the answer.
    template <class Side>
    static const IntervalKindInfo* BeginFromCell(SqlData& in_source, Side& io_target,
                                                 IntervalFields& out_fields,
                                                 AutoPtr<ConversionResult>& out_result) {
        const IntervalKindInfo& kind =
            IntervalKindInfo::Get(in_source.GetMetadata()->GetTDWType(), OPERATION);
        if (kind.Leading != kind.Last) {
            SetTargetLength(io_target);
            out_result = ConversionResult::CreateInvalidMultiFieldIntervalConversion();
            return nullptr;
        }
        if (ConversionFrame::TakeNull(in_source, io_target)) {
            return nullptr;
        }
        if (!ReadCell(kind, in_source, out_fields)) {
            out_result = CreateNoRoom();
            return nullptr;
        }
        return &kind;
    }

    static bool ReadCell(const IntervalKindInfo& in_kind, SqlData& in_source, IntervalFields& out_fields) {
        if (in_source.GetLength() < in_kind.SqlValueLength) {
            return false;
        }
        out_fields.LoadSqlValue(in_kind, in_source.GetBuffer());
        return true;
    }

    static AutoPtr<ConversionResult> ToCell(const IntervalKindInfo& in_kind, const IntervalFields& in_fields,
                                            int16_t in_sourcePrecision, SqlData& io_target) {
        const uint32_t value = static_cast<uint32_t>(in_fields.Units[in_kind.Leading]);
        if constexpr (IS_EXACT) {
            return StoreIntervalAsExact(in_kind, value, static_cast<uint32_t>(in_fields.Fraction),
                                        in_fields.IsNegative, in_sourcePrecision, io_target);
        } else {
            io_target.SetFullLength(SQL_SIZE);
            if (io_target.GetLength() < SQL_SIZE) {
                return CreateNoRoom();
            }
            return StoreInteger(in_kind, in_fields, io_target.GetBuffer());
        }
    }

    // The low bytes of the signed value are stored before the range test and stay stored when it
    // fails. Seconds lose their fraction with a warning, once the whole seconds are in range.
    static AutoPtr<ConversionResult> StoreInteger(const IntervalKindInfo& in_kind,
                                                  const IntervalFields& in_fields, void* out_value) {
        if constexpr (IS_EXACT) {
            return nullptr;
        } else {
            const uint64_t magnitude = static_cast<uint32_t>(in_fields.Units[in_kind.Leading]);
            const bool negative = in_fields.IsNegative;
            const Target stored = static_cast<Target>(negative ? uint64_t{0} - magnitude : magnitude);
            std::memcpy(out_value, &stored, sizeof(stored));
            if (negative) {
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
            if (in_kind.HasSeconds() && in_fields.Fraction != 0) {
                return ConversionResult::CreateFractionalTrunc(TruncationSide(negative));
            }
            return nullptr;
        }
    }
};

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
