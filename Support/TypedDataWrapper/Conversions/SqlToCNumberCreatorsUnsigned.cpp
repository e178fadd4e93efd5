#include "Support/TypedDataWrapper/Conversions/SqlToCNumberCreators.h"

namespace Orvex::Support {

template SqlToCConverterCreator GetNumberToCNumberCreator<uint8_t>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<uint16_t>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<uint32_t>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<uint64_t>(TDWType);

}  // namespace Orvex::Support
