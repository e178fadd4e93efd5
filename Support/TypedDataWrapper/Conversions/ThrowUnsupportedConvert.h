// ThrowUnsupportedConvert: the failure of a Convert operation that a converter class carries only
// for its other tables.
#pragma once

#include <cstdint>

namespace Orvex::Support {

// Throws InvalidOperationException "InvalidOperation" (component 3) with the parameters "Convert",
// modulePath (the family's module, written with backslashes, such as
// "TypedDataWrapper\\Conversions\\BitCvt") and line as decimal text. Callers pass __LINE__ so that
// the report points at their own throwing statement; they read and write nothing before the call.
[[noreturn]] void ThrowUnsupportedConvert(const char* modulePath, int32_t line);

}  // namespace Orvex::Support
