#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"

namespace Orvex::Support {

template class NumToSingleFieldIntervalCvt<int8_t>;
template class NumToSingleFieldIntervalCvt<uint8_t>;
template class NumToSingleFieldIntervalCvt<int16_t>;
template class NumToSingleFieldIntervalCvt<uint16_t>;
template class NumToSingleFieldIntervalCvt<int32_t>;
template class NumToSingleFieldIntervalCvt<uint32_t>;
template class NumToSingleFieldIntervalCvt<int64_t>;
template class NumToSingleFieldIntervalCvt<uint64_t>;
template class NumToSingleFieldIntervalCvt<float>;
template class NumToSingleFieldIntervalCvt<double>;
template class NumToSingleFieldIntervalCvt<TDWExactNumericType>;
template class NumToSingleFieldIntervalCvt<CNumericSource>;

}  // namespace Orvex::Support
