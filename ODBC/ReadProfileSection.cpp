#include "ODBC/ReadProfileSection.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

namespace {

constexpr int kFirstBufferSize = 4096;
// The installer counts bytes of UTF-8; the limit lets 16383 characters of any width through.
constexpr int kBufferLimit = 65536;

// Calls the function until its answer fits the buffer, doubling the buffer up to the limit. Answers
// the bytes written; a text longer than the largest buffer comes back cut there.
int ReadWhole(ProfileStringFunction function, const char* section, const char* key, const char* fileName,
              std::vector<char>& buffer) {
    for (;;) {
        buffer[0] = '\0';
        const int size = static_cast<int>(buffer.size());
        int result = function(section, key, "", buffer.data(), size, fileName);
        if (result < 0) {
            return 0;
        }
        // Never trust a count beyond what the buffer can hold.
        result = std::min(result, size - 1);
        if (result < size - 1 || size >= kBufferLimit) {
            buffer[static_cast<size_t>(result)] = '\0';
            return result;
        }
        buffer.assign(static_cast<size_t>(size) * 2, '\0');
    }
}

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

    std::vector<char> keys(kFirstBufferSize, '\0');
    const int keysLength = ReadWhole(function, sectionText.c_str(), nullptr, fileText.c_str(), keys);
    if (keysLength <= 0) {
        return;
    }
    std::vector<char> value(kFirstBufferSize, '\0');
    size_t pos = 0;
    const size_t end = static_cast<size_t>(keysLength);
    while (pos < end && keys[pos] != '\0') {
        const char* key = keys.data() + pos;
        const size_t keyLength = strnlen(key, end - pos);
        const std::string keyText(key, keyLength);
        const int valueLength =
            ReadWhole(function, sectionText.c_str(), keyText.c_str(), fileText.c_str(), value);
        result[FromUtf8(key, keyLength)] =
            Support::Variant(FromUtf8(value.data(), strnlen(value.data(), static_cast<size_t>(valueLength))));
        pos += keyLength + 1;
    }
}

}  // namespace Orvex::ODBC
