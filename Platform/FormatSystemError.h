// FormatSystemError: the system's text for an error code, as the registry and file calls report them.
#pragma once

#include <string>

namespace Orvex::Platform {

// The errno text ("Permission denied"); "Unknown error" for a code the system has no name for.
std::string FormatSystemError(int code);

}  // namespace Orvex::Platform
