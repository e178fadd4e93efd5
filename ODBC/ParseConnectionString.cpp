#include "ODBC/ParseConnectionString.h"

#include <string>

#include "ODBC/ODBCInternalException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

namespace {

using Support::orvex_wstring;

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

orvex_wstring FromUtf8(const std::string& text, size_t begin, size_t end) {
    return orvex_wstring(text.data() + begin, static_cast<int32_t>(end - begin), Support::ENC_UTF8);
}

[[noreturn]] void ThrowInvalid() {
    throw ODBCInternalException("InvalidConnStr");
}

}  // namespace

bool ParseConnectionString(const orvex_wstring& text, Support::DSIConnSettingRequestMap& settings,
                           Support::DSIConnSettingRequestMap& rawValues) {
    if (text.IsNull()) {
        ThrowInvalid();
    }
    // Every delimiter is ASCII, so scanning the UTF-8 bytes never splits a character.
    const std::string utf8 = text.GetAsEncodedString(Support::ENC_UTF8);
    const size_t size = utf8.size();
    bool driverFirst = false;
    bool sawDsnOrDriver = false;
    size_t pos = 0;
    while (pos < size) {
        while (pos < size && IsSpace(utf8[pos])) {
            ++pos;
        }
        if (pos < size && utf8[pos] == ';') {
            ++pos;
            continue;
        }
        if (pos == size) {
            break;
        }
        const size_t equals = utf8.find('=', pos);
        if (equals == std::string::npos) {
            ThrowInvalid();
        }
        size_t keyBegin = pos;
        size_t keyEnd = equals;
        while (keyEnd > keyBegin && IsSpace(utf8[keyEnd - 1])) {
            --keyEnd;
        }
        if (keyEnd == keyBegin) {
            ThrowInvalid();
        }
        // The settings map matches keys without regard to case, so it keeps a key as written: a
        // driver may pass the name on (a server-side property's name is case-sensitive on the server).
        // The raw map, from which the completed connection string is written, has it upper-cased.
        const orvex_wstring key = FromUtf8(utf8, keyBegin, keyEnd);
        orvex_wstring upperKey = key;
        upperKey.ToUpper();
        if (!sawDsnOrDriver) {
            if (upperKey == orvex_wstring("DRIVER")) {
                driverFirst = true;
                sawDsnOrDriver = true;
            } else if (upperKey == orvex_wstring("DSN")) {
                sawDsnOrDriver = true;
            }
        }

        pos = equals + 1;
        while (pos < size && IsSpace(utf8[pos])) {
            ++pos;
        }
        const size_t valueBegin = pos;
        std::string decoded;
        if (pos < size && utf8[pos] == '{') {
            ++pos;
            for (;;) {
                if (pos == size) {
                    ThrowInvalid();
                }
                if (utf8[pos] == '}') {
                    if (pos + 1 < size && utf8[pos + 1] == '}') {
                        decoded.push_back('}');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                decoded.push_back(utf8[pos]);
                ++pos;
            }
        } else {
            const size_t semicolon = utf8.find(';', pos);
            pos = semicolon == std::string::npos ? size : semicolon;
            decoded.assign(utf8, valueBegin, pos - valueBegin);
        }
        if (settings.find(key) == settings.end()) {
            settings[key] = Support::Variant(
                orvex_wstring(decoded.data(), static_cast<int32_t>(decoded.size()), Support::ENC_UTF8));
            rawValues[upperKey] = Support::Variant(FromUtf8(utf8, valueBegin, pos));
        }

        while (pos < size && IsSpace(utf8[pos])) {
            ++pos;
        }
        if (pos < size && utf8[pos] == ';') {
            ++pos;
        }
    }
    return driverFirst;
}

}  // namespace Orvex::ODBC
