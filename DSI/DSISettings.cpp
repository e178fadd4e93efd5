#include "DSI/DSISettings.h"

#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

namespace {

constexpr const char* kDefaultLocale = "en-US";

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string ReadDSISetting(std::string (*getter)()) {
    try {
        return getter();
    } catch (const Support::ErrorException&) {
        return std::string();
    }
}

bool IsLocaleTag(const std::string& locale) {
    size_t i = 0;
    while (i < locale.size() && IsAsciiLetter(locale[i])) {
        ++i;
    }
    if (i < 2 || i > 8) {
        return false;
    }
    int fields = 0;
    while (i < locale.size()) {
        if ((locale[i] != '-' && locale[i] != '_') || ++fields > 4) {
            return false;
        }
        const size_t start = ++i;
        while (i < locale.size() && (IsAsciiLetter(locale[i]) || IsAsciiDigit(locale[i]))) {
            ++i;
        }
        if (i == start || i - start > 8) {
            return false;
        }
    }
    return true;
}

Support::orvex_wstring GetLogDirectorySetting() {
    std::string directory = ReadDSISetting(&Support::OrvexSettingReader::GetLogPath);
    if (directory.empty()) {
        directory = Support::OrvexSettingReader::GetDefaultLogPath();
    }
    return Support::orvex_wstring(directory.data(), static_cast<int32_t>(directory.size()),
                                  Support::ENC_UTF8);
}

std::string GetDriverLocaleSetting() {
    const std::string locale = ReadDSISetting(&Support::OrvexSettingReader::GetDriverLocale);
    return IsLocaleTag(locale) ? locale : kDefaultLocale;
}

std::string ValidLocaleOrDefault(const std::string& locale) {
    return IsLocaleTag(locale) ? locale : GetDriverLocaleSetting();
}

}  // namespace Orvex::DSI
