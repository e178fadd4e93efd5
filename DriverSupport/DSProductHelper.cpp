#include "DriverSupport/DSProductHelper.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "Support/ILogger.h"

namespace Orvex::DriverSupport {

namespace {

constexpr char16_t DEFAULT_VENDOR_NAME[] = u"Orvex";
constexpr char16_t DEFAULT_DRIVER_NAME[] = u"Orvex Spark ODBC Driver";
constexpr char16_t DEFAULT_VERSION_NUMBER[] = u"1.0.9.1009";

struct ProductSettings {
    std::mutex lock;
    std::map<std::string, Support::orvex_wstring> values;
};

ProductSettings& Settings() {
    static ProductSettings s_settings;
    return s_settings;
}

Support::orvex_wstring SettingOr(const char* key, const char16_t* fallback) {
    Support::orvex_wstring value = DSProductHelper::GetProductSetting(key);
    if (value.IsNull() || value.GetLength() == 0) {
        return Support::orvex_wstring(fallback);
    }
    return value;
}

std::string FindDriverDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&FindDriverDirectory), &info) == 0 ||
        info.dli_fname == nullptr) {
        return std::string();
    }
    std::string path(info.dli_fname);
    const size_t slash = path.rfind('/');
    // A bare name means the working directory was searched.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string MakeLogFileBaseName() {
    static constexpr char kDropped[] = " #%&{}\\<>*?/$!'\":@+`|=";
    static_assert(sizeof(kDropped) - 1 == 22);
    std::string name = DSProductHelper::GetDriverName().GetAsEncodedString(Support::ENC_UTF8);
    name.erase(
        std::remove_if(name.begin(), name.end(),
                       [](char c) { return std::char_traits<char>::find(kDropped, 22, c) != nullptr; }),
        name.end());
    return name;
}

}  // namespace

Support::orvex_wstring DSProductHelper::GetProductSetting(const std::string& key) {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    auto found = settings.values.find(key);
    return found == settings.values.end() ? Support::orvex_wstring() : found->second;
}

void DSProductHelper::SetProductSetting(const std::string& key, const Support::orvex_wstring& value) {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    if (value.IsNull()) {
        settings.values.erase(key);
    } else {
        settings.values[key] = value;
    }
}

Support::orvex_wstring DSProductHelper::GetVendorName() {
    return SettingOr("vendor-name", DEFAULT_VENDOR_NAME);
}

Support::orvex_wstring DSProductHelper::GetDriverName() {
    return SettingOr("driver-name", DEFAULT_DRIVER_NAME);
}

Support::orvex_wstring DSProductHelper::GetVersionNumber() {
    return SettingOr("version-number", DEFAULT_VERSION_NUMBER);
}

void DSProductHelper::LogProductInfo(Support::ILogger& log) {
    const auto line = [&log](const char* format, const Support::orvex_wstring& value) {
        log.LogInfo("Orvex::DriverSupport", "DSProductHelper", "LogProductInfo", format,
                    value.GetAsEncodedString(Support::ENC_UTF8).c_str());
    };
    line("Vendor name: %s", GetVendorName());
    line("Driver name: %s", GetDriverName());
    line("Driver version: %s", GetVersionNumber());
    std::string program = "An application";
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length > 0) {
        program.assign(path, static_cast<size_t>(length));
    }
    log.LogInfo("Orvex::DriverSupport", "DSProductHelper", "LogProductInfo", "%s loaded this 64-bit driver",
                program.c_str());
}

Support::orvex_wstring DSProductHelper::GetDriverRegistryPath() {
    return Support::orvex_wstring(u"SOFTWARE\\") + GetVendorName() + Support::orvex_wstring(u"\\") +
           GetDriverName() + Support::orvex_wstring(u"\\Driver");
}

std::string DSProductHelper::GetLogFileBaseName() {
    static const std::string s_baseName = MakeLogFileBaseName();
    return s_baseName;
}

std::string DSProductHelper::GetDriverDirectory() {
    static const std::string s_directory = FindDriverDirectory();
    return s_directory;
}

}  // namespace Orvex::DriverSupport
