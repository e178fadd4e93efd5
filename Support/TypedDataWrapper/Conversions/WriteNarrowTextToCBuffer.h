// WriteNarrowTextToCBuffer: a value's text, built in ASCII, written into an application character
// buffer in that buffer's encoding.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class SqlCData;

// With w the code-unit width of the C type's encoding: the converted length becomes count x w and the
// written length (count + 1) x w, and each character one code unit followed by one zero code unit.
// Returns true on failure: the room (ConversionFrame::GetRoom) is below (count + 1) x w; nothing was
// written then, but the two lengths are already set, and the body reports NumericValOutOfRange with
// no range side. A negative count writes nothing and succeeds.
bool WriteNarrowTextToCBuffer(const char* text, int32_t count, SqlCData& target);

}  // namespace Orvex::Support
