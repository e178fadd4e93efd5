#include "Platform/FormatSystemError.h"

#include <cstring>

namespace Orvex::Platform {

std::string FormatSystemError(int code) {
    // The C library makes up "Unknown error <n>" for a code it does not know; only a named code has a
    // text of its own.
    if (strerrorname_np(code) == nullptr) {
        return "Unknown error";
    }
    char buffer[256];
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return (text == nullptr || *text == '\0') ? std::string("Unknown error") : std::string(text);
}

}  // namespace Orvex::Platform
