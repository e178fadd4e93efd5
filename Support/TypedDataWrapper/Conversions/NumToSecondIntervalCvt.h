// NumToSecondIntervalCvt: a number (an application's parameter or a cell) into an INTERVAL SECOND
// cell: the whole part becomes the seconds, the digits after the point the fraction at the cell's
// fractional-seconds precision.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/NumToIntervalRules.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

namespace Orvex::Support {

// Source as for NumToSingleFieldIntervalCvt. Stateless.
template <class Source>
class NumToSecondIntervalCvt : public ICToSqlConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override {
        if (in_source.IsNull()) {
            io_target.SetNull(true);
            return nullptr;
        }
        io_target.SetNull(false);
        const int16_t precision = GetPrecision(io_target);
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadParameter<Source>(in_source, precision, split);
        return Store(isNumber, split, precision, io_target);
    }

    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override {
        if (in_source.IsNull()) {
            io_target.SetNull(true);
            return nullptr;
        }
        io_target.SetNull(false);
        const int16_t precision = GetPrecision(io_target);
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadCell<Source>(in_source, precision, split);
        return Store(isNumber, split, precision, io_target);
    }

private:
    static int16_t GetPrecision(SqlData& in_target) {
        return ClampFractionalPrecision(in_target.GetMetadata()->GetPrecision());
    }

    static AutoPtr<ConversionResult> Store(bool in_isNumber, const NumToIntervalRules::Split& in_split,
                                           int16_t in_precision, SqlData& io_target) {
        if (!in_isNumber) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
        if (AutoPtr<ConversionResult> overflow =
                NumToIntervalRules::CheckWhole(in_split, io_target.GetMetadata()->GetLength())) {
            return overflow;
        }
        const uint32_t unit = static_cast<uint32_t>(GetPowerOfTen(static_cast<uint32_t>(9 - in_precision)));
        auto* value = static_cast<TDWSecondInterval*>(io_target.GetBuffer());
        value->Second = static_cast<uint32_t>(in_split.Whole);
        value->Fraction = in_split.Nanos / unit;
        value->IsNegative = in_split.IsNegative;
        // Only digits that are not zero are lost: 1.2000000 at precision 3 is exactly 1.200.
        if (in_split.Nanos % unit != 0 || in_split.HasFinerDigits) {
            return ConversionResult::CreateFractionalTrunc(GetTruncationSide(in_split.IsNegative));
        }
        return nullptr;
    }
};

extern template class NumToSecondIntervalCvt<int8_t>;
extern template class NumToSecondIntervalCvt<uint8_t>;
extern template class NumToSecondIntervalCvt<int16_t>;
extern template class NumToSecondIntervalCvt<uint16_t>;
extern template class NumToSecondIntervalCvt<int32_t>;
extern template class NumToSecondIntervalCvt<uint32_t>;
extern template class NumToSecondIntervalCvt<int64_t>;
extern template class NumToSecondIntervalCvt<uint64_t>;
extern template class NumToSecondIntervalCvt<float>;
extern template class NumToSecondIntervalCvt<double>;
extern template class NumToSecondIntervalCvt<TDWExactNumericType>;
extern template class NumToSecondIntervalCvt<CNumericSource>;

}  // namespace Orvex::Support
