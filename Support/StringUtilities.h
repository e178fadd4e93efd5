// StringUtilities: in-place edits of standard narrow and UTF-16 strings (trim, remove, replace, case).
#pragma once

#include <cstddef>
#include <string>

namespace Orvex::Support {

// White space is exactly space, tab, line feed, vertical tab, form feed and carriage return.
void TrimLeftInPlace(std::string& text);
void TrimRightInPlace(std::string& text);

// Searching resumes the pattern's length past each removal, so removing "ab" from "ababab" leaves
// "ab": callers depend on this one-pass behaviour. An empty pattern leaves the text alone.
void RemoveAllInPlace(std::string& text, const char* pattern, std::size_t length);
void RemoveAllInPlace(std::string& text, const std::string& pattern);
void RemoveAllInPlace(std::string& text, const char* pattern);

void ReplaceCharInPlace(std::string& text, char from, char to);
void RemoveCharInPlace(std::string& text, char c);

// Byte by byte (code unit by code unit) in the C library's current locale; the length never changes.
// Names that must match whatever the locale (encodings, setting keys) fold ASCII elsewhere.
void ToLowerCaseInPlace(std::string& text);
void ToLowerCaseInPlace(std::u16string& text);
void ToUpperCaseInPlace(std::string& text);
void ToUpperCaseInPlace(std::u16string& text);

}  // namespace Orvex::Support
