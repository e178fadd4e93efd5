#include "Support/SettingValueText.h"

#include <string_view>

#include "Support/AsciiCase.h"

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

bool SettingValueText::ReadFlag(const std::string& text, bool& out) {
    for (const FlagWord& word : FLAG_WORDS) {
        if (EqualsIgnoreAsciiCase(std::string_view(text), word.text)) {
            out = word.value;
            return true;
        }
    }
    return false;
}

bool SettingValueText::ReadFlag(const orvex_wstring& text, bool& out) {
    return ReadFlag(SettingValueUtf8(text), out);
}

}  // namespace Orvex::Support
