// AsciiCase: case mapping of the ASCII letters only, for names matched without regard to case whatever
// the locale: a locale-aware mapping turns "i" into a dotted capital under a Turkish locale, and
// "latin1" or "insert" would then match nothing.
#pragma once

#include <cstddef>

namespace Orvex::Support {

template <class Char>
constexpr Char ToUpperAscii(Char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <class Char>
constexpr Char ToLowerAscii(Char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

// Text is any container of characters: std::string, std::u16string.
template <class Text>
void ToUpperAsciiInPlace(Text& text) {
    for (auto& c : text) {
        c = ToUpperAscii(c);
    }
}

template <class Text>
void ToLowerAsciiInPlace(Text& text) {
    for (auto& c : text) {
        c = ToLowerAscii(c);
    }
}

// Whether text begins with prefix, comparing ASCII letters without case.
template <class Text>
bool StartsWithIgnoreAsciiCase(const Text& text, const Text& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (ToLowerAscii(text[i]) != ToLowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

template <class Text>
bool EqualsIgnoreAsciiCase(const Text& left, const Text& right) {
    return left.size() == right.size() && StartsWithIgnoreAsciiCase(left, right);
}

}  // namespace Orvex::Support
