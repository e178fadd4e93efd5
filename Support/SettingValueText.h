// SettingValueText: how every reader of settings (the connection, the setup, the settings program) tells a
// value from no value and reads a flag, so that each of them takes the same source for a key.
#pragma once

#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class SettingValueText {
public:
    // False for an empty text, one of blanks only and a braced blank ("{}", "{ }"): templates and
    // hand-written files leave such keys behind, and they must not hide another source's value.
    static bool HasValue(const std::string& text);
    static bool HasValue(const orvex_wstring& text);

    // The text without the blanks around it, which an unbraced connection-string value keeps before
    // its ";" and which no flag or number holds.
    static std::string TrimBlanks(const std::string& text);

    // 1/0, true/false, yes/no, on/off, ASCII letters in any case, and any other spelling of the number 0
    // or 1 ("01", "+1"), blanks around them ignored; out is untouched for any other text.
    static bool ReadFlag(const std::string& text, bool& out);
    static bool ReadFlag(const orvex_wstring& text, bool& out);
};

}  // namespace Orvex::Support
