// NumToCIntervalCvt: a number cell (BIT, integer, exact or approximate) into an application's
// single-field interval structure: the whole part becomes the field, the sign the interval's sign.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalRules.h"

namespace Orvex::Support {

// Writes a number read as in_split into the application's single-field interval structure; the kind
// and the precisions come from the C type description. Shared by every source type.
AutoPtr<ConversionResult> StoreNumberInCInterval(bool in_isNumber, const NumToIntervalRules::Split& in_split,
                                                 SqlCData& io_target);

// Source: the C++ type the cell holds (uint8_t for BIT and unsigned TINYINT, int8_t ... uint64_t,
// float, double) or TDWExactNumericType for NUMERIC and DECIMAL. One class per source serves the six
// single-field targets, whose kind it reads from the target's description; a multi-field target gives
// IntervalFieldOverflow with no side. The structure is cleared before it is written, and a number
// that fits no field leaves only its type and sign there. Stateless.
template <class Source>
class NumToCIntervalCvt final : public FramedSqlToCConverter<NumToCIntervalCvt<Source>> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        if (in_source.GetLength() < sizeof(Source)) {
            return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
        }
        NumToIntervalRules::Split split;
        const bool isNumber = NumToIntervalRules::ReadCell<Source>(in_source, split);
        return StoreNumberInCInterval(isNumber, split, io_target);
    }
};

extern template class NumToCIntervalCvt<int8_t>;
extern template class NumToCIntervalCvt<uint8_t>;
extern template class NumToCIntervalCvt<int16_t>;
extern template class NumToCIntervalCvt<uint16_t>;
extern template class NumToCIntervalCvt<int32_t>;
extern template class NumToCIntervalCvt<uint32_t>;
extern template class NumToCIntervalCvt<int64_t>;
extern template class NumToCIntervalCvt<uint64_t>;
extern template class NumToCIntervalCvt<float>;
extern template class NumToCIntervalCvt<double>;
extern template class NumToCIntervalCvt<TDWExactNumericType>;

}  // namespace Orvex::Support
