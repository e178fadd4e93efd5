#include "DSI/DSISettings.h"

#include <sys/stat.h>

#include <cstdio>
#include <mutex>
#include <set>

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

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every log of the process asks for the folder: each missing one is told once, not once per line or
// per log, and by its name, so that the setting can be mended.
void ReportMissingLogFolder(const std::string& folder, const std::string& fallback) {
    static std::mutex s_lock;
    static std::set<std::string> s_reported;
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_reported.insert(folder).second) {
        std::fprintf(stderr, "[Orvex] The LogPath folder %s does not exist: the log goes to %s instead.\n",
                     folder.c_str(), fallback.c_str());
        std::fflush(stderr);
    }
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
    const std::string fallback = Support::OrvexSettingReader::GetDefaultLogPath();
    if (directory.empty()) {
        directory = fallback;
    } else if (directory != fallback && !IsDirectory(directory)) {
        ReportMissingLogFolder(directory, fallback);
        directory = fallback;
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
