// NumToSingleFieldIntervalCvt: a number (an application's parameter or a cell) into an INTERVAL YEAR,
// MONTH, DAY, HOUR, MINUTE or SECOND cell: the whole part becomes the field, the sign the interval's
// sign, and for SECOND the digits after the point the fraction at the cell's seconds precision.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/Conversions/FramedCToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalRules.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::Support {

// Source: the C++ type the number is read as (int8_t ... uint64_t, float, double), TDWExactNumericType
// for NUMERIC and DECIMAL cells, or CNumericSource for SQL_C_NUMERIC parameters. Stateless.
template <class Source>
class NumToSingleFieldIntervalCvt final
    : public FramedCToSqlConverter<NumToSingleFieldIntervalCvt<Source>>,
      public FramedSqlToSqlConverter<NumToSingleFieldIntervalCvt<Source>> {
public:
    using FramedCToSqlConverter<NumToSingleFieldIntervalCvt<Source>>::Convert;
    using FramedSqlToSqlConverter<NumToSingleFieldIntervalCvt<Source>>::Convert;

    // A non-NULL parameter without a buffer has no number to read: HY090, and the cell is not written.
    AutoPtr<ConversionResult> ConvertValue(SqlCData& in_source, SqlData& io_target) {
        if (in_source.GetBuffer() == nullptr) {
            return ConversionFrame::CreateInvalidInputLength();
        }
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadParameter<Source>(in_source, split);
        return NumToIntervalRules::StoreInCell(isNumber, split, io_target);
    }

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlData& io_target) {
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadCell<Source>(in_source, split);
        return NumToIntervalRules::StoreInCell(isNumber, split, io_target);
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
