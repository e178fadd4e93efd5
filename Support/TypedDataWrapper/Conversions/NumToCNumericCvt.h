// NumToCNumericCvt: a number cell (integer, exact or approximate) into an application's
// SQL_NUMERIC_STRUCT at the precision and scale of the application's descriptor.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumericValueAccess.h"
#include "Support/TypedDataWrapper/Conversions/ShortestExactNumeric.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// Source: the C++ type the cell holds (int8_t ... uint64_t, float, double) or TDWExactNumericType for
// NUMERIC and DECIMAL. Every value becomes an exact one on the stack and goes through the one writer
// of the structure. NaN and the infinities have no exact form: they are out of range (no side for a
// NaN) and nothing is written. Stateless.
template <class Source>
class NumToCNumericCvt final : public FramedSqlToCConverter<NumToCNumericCvt<Source>> {
public:
    static constexpr int64_t STRUCT_SIZE = 19;

    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target) {
        io_target.SetConvertedLength(STRUCT_SIZE);
        Source value{};
        if (!ReadCellValue(in_source, value) || io_target.GetBuffer() == nullptr) {
            return CreateNoRoom();
        }
        TDWExactNumericType working;
        int32_t digitBound = 0;
        if constexpr (std::is_same_v<Source, TDWExactNumericType>) {
            if (!IsSoundExactValue(value)) {
                return CreateNoRoom();
            }
            working = value;
            digitBound = in_source.GetMetadata()->GetPrecision();
        } else if constexpr (std::is_floating_point_v<Source>) {
            if (!std::isfinite(value)) {
                return ConversionResult::CreateNumericValOutOfRange(std::isnan(value) ? CONV_RANGE_UNKNOWN
                                                                                      : RangeSide(value < 0));
            }
            working = ShortestExactNumeric(value);
            digitBound = working.GetPrecision();
        } else {
            working = TDWExactNumericType(value);
            digitBound = NumberConverter::GetNumberOfDigitsUInt64(
                value < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(value))
                          : static_cast<uint64_t>(value));
        }
        io_target.SetLength(STRUCT_SIZE);
        return ConvertExactNumericToNumericStruct(working, digitBound, io_target.GetBuffer(), io_target);
    }
};

extern template class NumToCNumericCvt<int8_t>;
extern template class NumToCNumericCvt<uint8_t>;
extern template class NumToCNumericCvt<int16_t>;
extern template class NumToCNumericCvt<uint16_t>;
extern template class NumToCNumericCvt<int32_t>;
extern template class NumToCNumericCvt<uint32_t>;
extern template class NumToCNumericCvt<int64_t>;
extern template class NumToCNumericCvt<uint64_t>;
extern template class NumToCNumericCvt<float>;
extern template class NumToCNumericCvt<double>;
extern template class NumToCNumericCvt<TDWExactNumericType>;

}  // namespace Orvex::Support
