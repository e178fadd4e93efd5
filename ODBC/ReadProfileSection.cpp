#include "ODBC/ReadProfileSection.h"

#include <cstring>
#include <string>
#include <vector>

#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

namespace {

Support::orvex_wstring FromUtf8(const char* text, size_t length) {
    return Support::orvex_wstring(text, static_cast<int32_t>(length), Support::ENC_UTF8);
}

}  // namespace

void ReadProfileSection(ProfileStringFunction function, const Support::orvex_wstring& section,
                        const Support::orvex_wstring& fileName, Support::DSIConnSettingRequestMap& result) {
    if (function == nullptr || section.IsNull()) {
        return;
    }
    const std::string sectionText = section.GetAsEncodedString(Support::ENC_UTF8);
    const std::string fileText = fileName.GetAsEncodedString(Support::ENC_UTF8);

    std::vector<char> keys;
    const int keysLength = Platform::Installer::ReadProfileString(function, sectionText.c_str(), nullptr, "",
                                                                  fileText.c_str(), keys);
    if (keysLength <= 0) {
        return;
    }
    std::vector<char> value;
    size_t pos = 0;
    const size_t end = static_cast<size_t>(keysLength);
    while (pos < end && keys[pos] != '\0') {
        const char* key = keys.data() + pos;
        const size_t keyLength = strnlen(key, end - pos);
        const std::string keyText(key, keyLength);
        const int valueLength = Platform::Installer::ReadProfileString(
            function, sectionText.c_str(), keyText.c_str(), "", fileText.c_str(), value);
        result[FromUtf8(key, keyLength)] =
            Support::Variant(FromUtf8(value.data(), strnlen(value.data(), static_cast<size_t>(valueLength))));
        pos += keyLength + 1;
    }
}

}  // namespace Orvex::ODBC
