// SwapDirectory: where temporary data that leaves memory is written.
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// The SWAPFILEPATH setting, or the system's temporary directory when it is not set.
Support::orvex_wstring GetSwapDirectory();

}  // namespace Orvex::DSI
