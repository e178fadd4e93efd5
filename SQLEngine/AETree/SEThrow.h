// SEThrow: the two refusals every engine class raises with its source unit and line as parameters.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// SEInvalidOperationException "InvalidOperation" (operation, source unit, line).
[[noreturn]] void ThrowSEInvalidOperation(const char* operation, const char* sourceUnit, int32_t line);

// SEInvalidArgumentException "InvalidArgument" (source unit, line).
[[noreturn]] void ThrowSEInvalidArgument(const char* sourceUnit, int32_t line);

// AEInvalidAetException "InvalidAET" (source unit, line).
[[noreturn]] void ThrowAEInvalidAet(const char* sourceUnit, int32_t line);

// SEInvalidParseTreeException "InvalidParseTree" (source unit, line).
[[noreturn]] void ThrowSEInvalidParseTree(const char* sourceUnit, int32_t line);
// SELogicErrorException "LogicError" (source unit, line).
[[noreturn]] void ThrowSELogicError(const char* sourceUnit, int32_t line);

}  // namespace Orvex::SQLEngine
