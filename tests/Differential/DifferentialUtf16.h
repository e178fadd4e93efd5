// DifferentialUtf16: the text a wide ODBC call takes and gives, to and from the UTF-8 the harness
// compares.
#pragma once

#include <string>

namespace Orvex::Differential {

// Well-formed UTF-8 as UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
// UTF-16 as UTF-8; a lone surrogate becomes the text \u{XXXX}, so that a split pair shows as such
// rather than as a replacement character.
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace Orvex::Differential
