// ThrowInvalidArgument: the layer's "InvalidArgument" error, which names the place that raised it.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Throws Support::InvalidArgumentException (general error, DSI component) whose two parameters are
// the source file's base name and the line. Call it with __FILE__ and __LINE__.
[[noreturn]] void ThrowInvalidArgument(const char* in_sourceFile, int32_t in_line);

}  // namespace Orvex::DSI
