// GetLastErrorText: the system's text for an errno value, as a message parameter.
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Pass the errno captured right after the failing call: anything run in between may change errno.
// Line breaks are removed; "<unknown>" when the system has no text for the code.
orvex_wstring GetLastErrorText(int errorNumber);
orvex_wstring GetLastErrorText();

}  // namespace Orvex::Support
