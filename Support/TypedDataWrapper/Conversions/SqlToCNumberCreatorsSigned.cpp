#include "Support/TypedDataWrapper/Conversions/SqlToCNumberCreators.h"

namespace Orvex::Support {

template SqlToCConverterCreator GetNumberToCNumberCreator<int8_t>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<int16_t>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<int32_t>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<int64_t>(TDWType);

}  // namespace Orvex::Support
