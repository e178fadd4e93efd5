// ExactNumericTextSwitches: the two process-wide switches that shape the text of exact numbers, fixed
// at driver start-up from the data store driver's properties and only read afterwards.
#pragma once

#include <cstdint>

namespace Orvex::Support {

// A value below 1 gets a "0" before the point. Off unless set.
bool GetExactNumericLeadingZero();
void SetExactNumericLeadingZero(bool in_isOn);

// A zero is written as "0" whatever its scale. On unless set.
bool GetExactNumericZeroAsSingleDigit();
void SetExactNumericZeroAsSingleDigit(bool in_isOn);

// Driver start-up's one call: the values of the data store driver's properties 17 (leading zero) and
// 27 (zero as a single digit); a switch is on when its property is 1.
void SetExactNumericSwitchesFromProperties(uint32_t in_leadingZeroProperty,
                                           uint32_t in_zeroAsSingleDigitProperty);

}  // namespace Orvex::Support
