#include "Support/TypedDataWrapper/Conversions/SqlToCNumberCreators.h"

namespace Orvex::Support {

template SqlToCConverterCreator GetNumberToCNumberCreator<float>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<double>(TDWType);
template SqlToCConverterCreator GetNumberToCNumberCreator<TDWExactNumericType>(TDWType);

}  // namespace Orvex::Support
