// WindowsErrorFormatter: the text of a security-package status, for failure messages and log lines.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class WindowsErrorFormatter {
public:
    // The system's text for the status, else "Status Code: " and the status as an unsigned number.
    orvex_wstring FormatWindowsError(int32_t status) const;
};

}  // namespace Orvex::Support
