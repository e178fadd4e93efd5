// ParseCharToInteger: decimal text into one integer kind, reporting every way the text did not fit.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

// Reads exactly in_length bytes of 8-bit text (no terminator needed). Blanks (spaces only) around the
// number are ignored; prefixes of "INFINITY" and "-INFINITY" of at least three letters and "NaN" are
// out of range; anything else must be a decimal number. The value is stored at out_value (any
// alignment) even when it is out of range; a dropped non-zero fraction is an error when
// in_fromApplication is set (parameter data must not lose digits) and a warning otherwise.
AutoPtr<ConversionResult> ParseCharToInt64(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                           void* out_value);
AutoPtr<ConversionResult> ParseCharToInt32(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                           void* out_value);
AutoPtr<ConversionResult> ParseCharToInt16(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                           void* out_value);
AutoPtr<ConversionResult> ParseCharToInt8(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                          void* out_value);
AutoPtr<ConversionResult> ParseCharToUInt64(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                            void* out_value);
AutoPtr<ConversionResult> ParseCharToUInt32(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                            void* out_value);
AutoPtr<ConversionResult> ParseCharToUInt16(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                            void* out_value);
AutoPtr<ConversionResult> ParseCharToUInt8(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                           void* out_value);

// The parser of one integer kind, for templates that are given the kind.
template <class T>
AutoPtr<ConversionResult> ParseCharToInteger(const char* in_text, uint64_t in_length, bool in_fromApplication,
                                             void* out_value);

}  // namespace Orvex::Support
