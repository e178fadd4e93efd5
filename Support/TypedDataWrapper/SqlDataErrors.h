// SqlDataErrors: the refusal that cell kinds share for operations their kind does not support.
#pragma once

#include <cstdint>

namespace Orvex::Support {

// InvalidOperationException "InvalidOperation" naming the operation, the source file inside the
// library and the line.
[[noreturn]] void ThrowInvalidOperation(const char* in_operation, const char* in_sourceFile, int32_t in_line);

}  // namespace Orvex::Support
