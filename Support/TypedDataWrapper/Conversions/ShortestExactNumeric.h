// ShortestExactNumeric: a float or double as the exact value of its shortest round-trip text, the
// number a user wrote (0.3, not 0.299999999999999988898).
#pragma once

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

// in_value must be finite.
TDWExactNumericType ShortestExactNumeric(float in_value);
TDWExactNumericType ShortestExactNumeric(double in_value);

}  // namespace Orvex::Support
