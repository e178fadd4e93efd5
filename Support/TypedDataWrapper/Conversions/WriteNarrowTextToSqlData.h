// WriteNarrowTextToSqlData: a value's text, built in ASCII, stored in a character SQL value in that
// value's encoding.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class SqlData;

// Both the value length and the converted length become the bytes of the text in the target's
// encoding, with no terminator counted: with w the code-unit width, count x w for the encodings that
// hold ASCII as one code unit per character (the Unicode forms and the ASCII-based code pages), and
// whatever the code page makes of it for the others (EBCDIC), so that the stored text reads as the
// same characters. Returns true on failure: the target could not take that length (its value length
// stayed below it) or the text has no form in the encoding; the lengths are set even then. A negative
// count writes nothing and succeeds.
bool WriteNarrowTextToSqlData(const char* text, int32_t count, SqlData& target);

}  // namespace Orvex::Support
