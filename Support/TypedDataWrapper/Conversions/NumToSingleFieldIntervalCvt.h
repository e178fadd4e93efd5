// NumToSingleFieldIntervalCvt: a number (an application's parameter or a cell) into an INTERVAL YEAR,
// MONTH, DAY, HOUR or MINUTE cell: the whole part becomes the field, the sign the interval's sign.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/NumToIntervalRules.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex::Support {

// Source: the C++ type the number is read as (int8_t ... uint64_t, float, double), TDWExactNumericType
// for NUMERIC and DECIMAL cells, or CNumericSource for SQL_C_NUMERIC parameters. Stateless.
template <class Source>
class NumToSingleFieldIntervalCvt : public ICToSqlConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override {
        if (in_source.IsNull()) {
            io_target.SetNull(true);
            return nullptr;
        }
        io_target.SetNull(false);
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadParameter<Source>(in_source, 0, split);
        return Store(isNumber, split, io_target);
    }

    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override {
        if (in_source.IsNull()) {
            io_target.SetNull(true);
            return nullptr;
        }
        io_target.SetNull(false);
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadCell<Source>(in_source, 0, split);
        return Store(isNumber, split, io_target);
    }

private:
    static AutoPtr<ConversionResult> Store(bool in_isNumber, const NumToIntervalRules::Split& in_split,
                                           SqlData& io_target) {
        if (!in_isNumber) {
            return ConversionResult::CreateIntervalFieldOverflow(CONV_RANGE_UNKNOWN);
        }
        if (AutoPtr<ConversionResult> overflow =
                NumToIntervalRules::CheckWhole(in_split, io_target.GetMetadata()->GetLength())) {
            return overflow;
        }
        auto* value = static_cast<TDWSingleFieldInterval*>(io_target.GetBuffer());
        value->Value = static_cast<uint32_t>(in_split.Whole);
        value->IsNegative = in_split.IsNegative;
        if (in_split.Nanos != 0 || in_split.HasFinerDigits) {
            return ConversionResult::CreateFractionalTrunc(GetTruncationSide(in_split.IsNegative));
        }
        return nullptr;
    }
};

extern template class NumToSingleFieldIntervalCvt<int8_t>;
extern template class NumToSingleFieldIntervalCvt<uint8_t>;
extern template class NumToSingleFieldIntervalCvt<int16_t>;
extern template class NumToSingleFieldIntervalCvt<uint16_t>;
extern template class NumToSingleFieldIntervalCvt<int32_t>;
extern template class NumToSingleFieldIntervalCvt<uint32_t>;
extern template class NumToSingleFieldIntervalCvt<int64_t>;
extern template class NumToSingleFieldIntervalCvt<uint64_t>;
extern template class NumToSingleFieldIntervalCvt<float>;
extern template class NumToSingleFieldIntervalCvt<double>;
extern template class NumToSingleFieldIntervalCvt<TDWExactNumericType>;
extern template class NumToSingleFieldIntervalCvt<CNumericSource>;

}  // namespace Orvex::Support
