#include "Support/Security/WindowsErrorFormatter.h"

#include <string>

#include "Platform/SSPI.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

orvex_wstring WindowsErrorFormatter::FormatWindowsError(int32_t status) const {
    std::u16string text;
    if (Orvex::Platform::FormatSecurityStatus(status, text)) {
        return orvex_wstring(text);
    }
    // Failure statuses are negative; they are known by their unsigned value.
    return orvex_wstring("Status Code: ") +
           NumberConverter::ConvertUInt32ToWString(static_cast<uint32_t>(status));
}

}  // namespace Orvex::Support
