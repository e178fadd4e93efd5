#include "Support/GetLastErrorText.h"

#include <string.h>
#include <cerrno>

#include <string>

#include "Support/StringUtilities.h"

namespace Orvex::Support {

orvex_wstring GetLastErrorText(int errorNumber) {
    char buffer[256];
    // GNU strerror_r: returns either its own static text or buffer.
    const char* text = strerror_r(errorNumber, buffer, sizeof(buffer));
    std::string result = text != nullptr ? text : "";
    if (result.empty() || result.compare(0, 14, "Unknown error ") == 0) {
        return orvex_wstring("<unknown>");
    }
    RemoveAllInPlace(result, "\r\n");
    RemoveCharInPlace(result, '\n');
    return orvex_wstring(result.data(), static_cast<int32_t>(result.size()), ENC_UTF8);
}

orvex_wstring GetLastErrorText() {
    return GetLastErrorText(errno);
}

}  // namespace Orvex::Support
