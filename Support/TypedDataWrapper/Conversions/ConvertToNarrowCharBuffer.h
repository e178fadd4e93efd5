// ConvertToNarrowCharBuffer: character data as NUL-terminated 8-bit text, one byte per code unit,
// the only form in which text is turned into values.
#pragma once

#include <cstdint>

#include "Support/AutoArrayPtr.h"
#include "Support/EncodingType.h"

namespace Orvex::Support {

// out receives (byteLength / code-unit width) + 1 bytes holding the low byte of each whole code unit
// and a NUL. When a code unit has no 8-bit form, or the input cannot be read (no text with a positive
// length, a negative length), out is left empty (no array, length 0): callers treat that as text that
// is not a literal of their target type.
void ConvertToNarrowCharBuffer(AutoArrayPtr<char>& out, const void* text, int32_t byteLength,
                               EncodingType encoding);

}  // namespace Orvex::Support
