// WriteNarrowTextToSqlData: a value's text, built in ASCII, stored in a character SQL value in that
// value's encoding.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class SqlData;

// With w the code-unit width of the target's encoding: the converted length becomes count x w, the
// value length (count + 1) x w, and each character one code unit followed by one zero code unit.
// Returns true on failure: the target could not take that length (its value length stayed below
// it); nothing was written then, but the lengths are already set. A negative count writes nothing and
// succeeds.
bool WriteNarrowTextToSqlData(const char* text, int32_t count, SqlData& target);

}  // namespace Orvex::Support
