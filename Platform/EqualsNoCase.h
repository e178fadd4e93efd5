// EqualsNoCase: the comparison the settings files use for section and key names.
#pragma once

#include <algorithm>
#include <string_view>

namespace Orvex::Platform {

// Folds ASCII letters only: the settings files match names byte for byte apart from letter case, so a
// locale must not make two distinct names equal.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&fold](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace Orvex::Platform
