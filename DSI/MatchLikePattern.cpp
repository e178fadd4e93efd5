#include "DSI/MatchLikePattern.h"

#include <cstddef>

namespace Orvex::DSI {

namespace {

// The units of the character a text starts with: "_" and the retries after "%" step a character at a
// time, so that neither splits a UTF-16 surrogate pair. Narrow text steps by unit.
size_t CharacterUnits(const char*) {
    return 1;
}

size_t CharacterUnits(const char16_t* text) {
    const bool pair = text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF;
    return pair ? 2 : 1;
}

// After a "%" only the last "%" seen ever needs another starting point: the units before it are
// matched whichever way, so retrying from the last "%" alone gives the same answers as trying every
// split, in time proportional to text times pattern instead of exponential in the number of "%".
template <class Unit>
bool Match(const Unit* text, const Unit* pattern, Unit escape, bool hasEscape, bool ignoreTrailingSpaces) {
    constexpr Unit kAny = '_';
    constexpr Unit kRun = '%';
    constexpr Unit kSpace = ' ';
    const Unit* retryPattern = nullptr;
    const Unit* retryText = nullptr;
    for (;;) {
        bool mismatch = false;
        while (*pattern != 0 && *text != 0) {
            Unit unit = *pattern;
            if (hasEscape && unit == escape) {
                const Unit next = pattern[1];
                if (next == kAny || next == kRun || next == escape) {
                    ++pattern;
                    unit = next;
                }
                if (*text != unit) {
                    mismatch = true;
                    break;
                }
            } else if (unit == kRun) {
                while (*pattern == kRun) {
                    ++pattern;
                }
                if (*pattern == 0) {
                    return true;
                }
                retryPattern = pattern;
                retryText = text;
                continue;
            } else if (unit == kAny) {
                ++pattern;
                text += CharacterUnits(text);
                continue;
            } else if (*text != unit) {
                mismatch = true;
                break;
            }
            ++pattern;
            ++text;
        }
        if (!mismatch) {
            if (*text == 0) {
                while (*pattern == kRun) {
                    ++pattern;
                }
                if (*pattern == 0) {
                    return true;
                }
            } else if (ignoreTrailingSpaces) {
                while (*text == kSpace) {
                    ++text;
                }
                if (*text == 0) {
                    return true;
                }
            }
        }
        // An attempt on an empty rest of the text cannot succeed: the pattern still wants a unit.
        if (retryPattern == nullptr) {
            return false;
        }
        retryText += CharacterUnits(retryText);
        if (*retryText == 0) {
            return false;
        }
        pattern = retryPattern;
        text = retryText;
    }
}

template <class Unit>
bool MatchWithEscape(const Unit* text, const Unit* pattern, const Unit* escape, bool ignoreTrailingSpaces) {
    const bool hasEscape = escape != nullptr && *escape != 0;
    return Match(text, pattern, hasEscape ? *escape : Unit(0), hasEscape, ignoreTrailingSpaces);
}

}  // namespace

bool MatchLikePattern(const char* in_text, const char* in_pattern, const char* in_escape) {
    return MatchWithEscape(in_text, in_pattern, in_escape, true);
}

bool MatchLikePatternW(const char16_t* in_text, const char16_t* in_pattern, const char16_t* in_escape) {
    return MatchWithEscape(in_text, in_pattern, in_escape, false);
}

}  // namespace Orvex::DSI
