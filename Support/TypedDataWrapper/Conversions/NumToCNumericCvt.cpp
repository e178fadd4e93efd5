#include "Support/TypedDataWrapper/Conversions/NumToCNumericCvt.h"

namespace Orvex::Support {

template class NumToCNumericCvt<int8_t>;
template class NumToCNumericCvt<uint8_t>;
template class NumToCNumericCvt<int16_t>;
template class NumToCNumericCvt<uint16_t>;
template class NumToCNumericCvt<int32_t>;
template class NumToCNumericCvt<uint32_t>;
template class NumToCNumericCvt<int64_t>;
template class NumToCNumericCvt<uint64_t>;
template class NumToCNumericCvt<float>;
template class NumToCNumericCvt<double>;
template class NumToCNumericCvt<TDWExactNumericType>;

}  // namespace Orvex::Support
