#include "ODBC/QuoteConnectionValue.h"

#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

bool IsConnectionStringSpecialChar(char c) {
    switch (c) {
    case '!':
    case '(':
    case ')':
    case '*':
    case ',':
    case ';':
    case '=':
    case '?':
    case '@':
    case '[':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

Support::orvex_wstring QuoteConnectionValue(const Support::orvex_wstring& value) {
    const std::string utf8 = value.GetAsEncodedString(Support::ENC_UTF8);
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    // Leading white space would be skipped by the parser unless braced.
    bool special = !utf8.empty() && (utf8[0] == ' ' || (utf8[0] >= '\t' && utf8[0] <= '\r'));
    for (const char c : utf8) {
        special = special || IsConnectionStringSpecialChar(c);
        quoted.push_back(c);
        if (c == '}') {
            quoted.push_back('}');
        }
    }
    if (!special) {
        return value;
    }
    quoted.insert(quoted.begin(), '{');
    quoted.push_back('}');
    return Support::orvex_wstring(quoted.data(), static_cast<int32_t>(quoted.size()), Support::ENC_UTF8);
}

}  // namespace Orvex::ODBC
