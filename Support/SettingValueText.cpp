#include "Support/SettingValueText.h"

#include <string_view>

#include "Support/AsciiCase.h"
#include "Support/NumberConversionException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

namespace {

// The blanks a connection string skips around its values.
constexpr std::string_view SETTING_VALUE_BLANKS = " \t\n\v\f\r";

struct FlagWord {
    std::string_view text;
    bool value;
};
constexpr FlagWord FLAG_WORDS[] = {
    {"1", true},  {"true", true},   {"yes", true}, {"on", true},
    {"0", false}, {"false", false}, {"no", false}, {"off", false},
};
static_assert(sizeof(FLAG_WORDS) / sizeof(FLAG_WORDS[0]) == 8);

bool IsBlankOnly(std::string_view text) {
    return text.find_first_not_of(SETTING_VALUE_BLANKS) == std::string_view::npos;
}

std::string SettingValueUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(ENC_UTF8);
}

}  // namespace

bool SettingValueText::HasValue(const std::string& text) {
    std::string_view inside = text;
    if (inside.size() >= 2 && inside.front() == '{' && inside.back() == '}') {
        inside = inside.substr(1, inside.size() - 2);
    }
    return !IsBlankOnly(inside);
}

bool SettingValueText::HasValue(const orvex_wstring& text) {
    return text.GetLength() != 0 && HasValue(SettingValueUtf8(text));
}

std::string SettingValueText::TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(SETTING_VALUE_BLANKS);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(SETTING_VALUE_BLANKS) - first + 1);
}

bool SettingValueText::ReadFlag(const std::string& text, bool& out) {
    const std::string trimmed = TrimBlanks(text);
    for (const FlagWord& word : FLAG_WORDS) {
        if (EqualsIgnoreAsciiCase(std::string_view(trimmed), word.text)) {
            out = word.value;
            return true;
        }
    }
    // Stored files and strings written for earlier releases spell the number as they please.
    try {
        const int32_t number = NumberConverter::ConvertStringToInt32(trimmed, true);
        if (number == 0 || number == 1) {
            out = number == 1;
            return true;
        }
    } catch (const NumberConversionException&) {
    }
    return false;
}

bool SettingValueText::ReadFlag(const orvex_wstring& text, bool& out) {
    return ReadFlag(SettingValueUtf8(text), out);
}

}  // namespace Orvex::Support
