// MatchLikePattern: the SQL LIKE matcher shared by the catalog filters, the driver's metadata code and
// the execution tree's LIKE predicate.
#pragma once

namespace Orvex::DSI {

// Text and pattern are NUL-terminated and compared unit by unit, case-sensitively; "_" matches one
// unit and "%" any run. Trailing spaces of the text (U+0020 only) are ignored once the pattern is
// used up. The first unit of in_escape is the escape character; a null or empty escape means none.
// Before "_", "%" or itself the escape makes that unit literal; before any other unit it stands for
// itself. Nothing is allocated.
bool MatchLikePattern(const char* in_text, const char* in_pattern, const char* in_escape);

// The same over UTF-16, but that "_" matches a whole character (a surrogate pair is one) and the
// text's trailing spaces count as any other character: the execution tree's LIKE matches a value as it
// is stored.
bool MatchLikePatternW(const char16_t* in_text, const char16_t* in_pattern, const char16_t* in_escape);

}  // namespace Orvex::DSI
