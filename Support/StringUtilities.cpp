#include "Support/StringUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwctype>

namespace Orvex::Support {

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

template <class Map>
void MapCodeUnits(std::u16string& text, Map map) {
    for (char16_t& unit : text) {
        const std::wint_t mapped = map(static_cast<std::wint_t>(unit));
        // A mapping that leaves the 16-bit range would change the length once re-encoded: keep the unit.
        if (mapped <= 0xFFFF) {
            unit = static_cast<char16_t>(mapped);
        }
    }
}

}  // namespace

void TrimLeftInPlace(std::string& text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    text.erase(0, first == std::string::npos ? text.size() : first);
}

void TrimRightInPlace(std::string& text) {
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void RemoveAllInPlace(std::string& text, const char* pattern, std::size_t length) {
    if (pattern == nullptr || length == 0) {
        return;
    }
    std::size_t pos = text.find(pattern, 0, length);
    while (pos != std::string::npos) {
        text.erase(pos, length);
        pos = text.find(pattern, pos + length, length);
    }
}

void RemoveAllInPlace(std::string& text, const std::string& pattern) {
    RemoveAllInPlace(text, pattern.data(), pattern.size());
}

void RemoveAllInPlace(std::string& text, const char* pattern) {
    RemoveAllInPlace(text, pattern, pattern == nullptr ? 0 : std::strlen(pattern));
}

void ReplaceCharInPlace(std::string& text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
}

void RemoveCharInPlace(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

void ToLowerCaseInPlace(std::string& text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

void ToLowerCaseInPlace(std::u16string& text) {
    MapCodeUnits(text, [](std::wint_t unit) { return std::towlower(unit); });
}

void ToUpperCaseInPlace(std::string& text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

void ToUpperCaseInPlace(std::u16string& text) {
    MapCodeUnits(text, [](std::wint_t unit) { return std::towupper(unit); });
}

}  // namespace Orvex::Support
