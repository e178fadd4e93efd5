#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"

namespace Orvex::Support {

template class NumToSecondIntervalCvt<int8_t>;
template class NumToSecondIntervalCvt<uint8_t>;
template class NumToSecondIntervalCvt<int16_t>;
template class NumToSecondIntervalCvt<uint16_t>;
template class NumToSecondIntervalCvt<int32_t>;
template class NumToSecondIntervalCvt<uint32_t>;
template class NumToSecondIntervalCvt<int64_t>;
template class NumToSecondIntervalCvt<uint64_t>;
template class NumToSecondIntervalCvt<float>;
template class NumToSecondIntervalCvt<double>;
template class NumToSecondIntervalCvt<TDWExactNumericType>;
template class NumToSecondIntervalCvt<CNumericSource>;

}  // namespace Orvex::Support
