// WholeCharacterEncoder: encodes UTF-16 into a bounded byte buffer without ever cutting a character.
#pragma once

#include <cstdint>

#include <unicode/ucnv.h>

namespace Orvex::Support {

// Converts most of the text in one ICU call and only the last maxBytesPerChar bytes of room one
// code unit at a time, so that a character that does not fit whole is left out whole (its bytes
// zeroed). Returns the bytes written; complete is set when the whole text went out, flush included.
// When complete is clear the converter still holds output and must be reset before reuse.
// Throws "ICUConvErrNotRecog" (or "ICUConvErr" when held bytes cannot be written) on ICU failures.
int32_t EncodeWholeCharacters(UConverter* converter, const char16_t* text, int32_t length, char* target,
                              int32_t capacity, int32_t maxBytesPerChar, bool& complete);

}  // namespace Orvex::Support
