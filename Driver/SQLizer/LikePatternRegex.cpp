#include "Driver/SQLizer/LikePatternRegex.h"

#include <cstring>

namespace Orvex::SparkODBC {

namespace {

// A backslash before any of these is always the character itself; before a letter it may start a
// construct, so letters and the bytes of other characters are written bare.
constexpr const char* kLikeRegexSpecialCharacters = "\\^$.|?*+()[]{}";

}  // namespace

std::string LikePatternRegex::FromPattern(const std::string& pattern) {
    std::string regex = "(?s)^";
    for (const char c : pattern) {
        if (c == '%') {
            regex += ".*";
        } else if (c == '_') {
            regex += '.';
        } else {
            if (c != '\0' && std::strchr(kLikeRegexSpecialCharacters, c) != nullptr) {
                regex += '\\';
            }
            regex += c;
        }
    }
    regex += "\\z";
    return regex;
}

}  // namespace Orvex::SparkODBC
