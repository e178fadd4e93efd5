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
    std::string productIdentifier;
    Support::orvex_wstring vendorName{DEFAULT_VENDOR_NAME};
    Support::orvex_wstring defaultDriverName{DEFAULT_DRIVER_NAME};
    Support::orvex_wstring defaultVersion{DEFAULT_VERSION_NUMBER};
    void* module = nullptr;
};

ProductSettings& Settings() {
    static ProductSettings s_settings;
    return s_settings;
}

Support::orvex_wstring SettingOr(const char* key, Support::orvex_wstring ProductSettings::*fallback) {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    auto found = settings.values.find(key);
    if (found == settings.values.end() || found->second.GetLength() == 0) {
        return settings.*fallback;
    }
    return found->second;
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

std::string MakeLogFilePrefix() {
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

void DSProductHelper::SetProductInfo(const std::string& productIdentifier,
                                     const Support::orvex_wstring& defaultDriverName,
                                     const Support::orvex_wstring& defaultVersion) {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    settings.productIdentifier = productIdentifier;
    settings.defaultDriverName = defaultDriverName;
    settings.defaultVersion = defaultVersion;
}

std::string DSProductHelper::GetProductIdentifier() {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    return settings.productIdentifier;
}

void DSProductHelper::SetModuleHandle(void* module) {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    settings.module = module;
}

void* DSProductHelper::GetModuleHandle() {
    ProductSettings& settings = Settings();
    std::lock_guard<std::mutex> guard(settings.lock);
    return settings.module;
}

Support::orvex_wstring DSProductHelper::GetVendorName() {
    return SettingOr("vendor-name", &ProductSettings::vendorName);
}

Support::orvex_wstring DSProductHelper::GetDriverName() {
    return SettingOr("driver-name", &ProductSettings::defaultDriverName);
}

Support::orvex_wstring DSProductHelper::GetDriverVersion() {
    return SettingOr("version-number", &ProductSettings::defaultVersion);
}

void DSProductHelper::LogProductInfo(Support::ILogger& log) {
    if (log.GetLogLevel() < Support::LOG_DEBUG) {
        return;
    }
    const auto line = [&log](const char* format, const Support::orvex_wstring& value) {
        log.LogDebug("Orvex::DriverSupport", "DSProductHelper", "LogProductInfo", format,
                     value.GetAsEncodedString(Support::ENC_UTF8).c_str());
    };
    line("Vendor name: %s", GetVendorName());
    line("Driver name: %s", GetDriverName());
    line("Driver version: %s", GetDriverVersion());
    std::string program = "An application";
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length > 0) {
        program.assign(path, static_cast<size_t>(length));
    }
    log.LogDebug("Orvex::DriverSupport", "DSProductHelper", "LogProductInfo", "%s loaded this 64-bit driver",
                 program.c_str());
}

Support::orvex_wstring DSProductHelper::GetDriverRegistryPath() {
    return Support::orvex_wstring(u"SOFTWARE\\") + GetVendorName() + Support::orvex_wstring(u"\\") +
           GetDriverName() + Support::orvex_wstring(u"\\Driver");
}

std::string DSProductHelper::GetLogFilePrefix() {
    static std::mutex s_lock;
    static std::string s_prefix;
    std::lock_guard<std::mutex> guard(s_lock);
    if (s_prefix.empty()) {
        s_prefix = MakeLogFilePrefix();
    }
    return s_prefix;
}

std::string DSProductHelper::GetDriverDirectory() {
    static const std::string s_directory = FindDriverDirectory();
    return s_directory;
}

}  // namespace Orvex::DriverSupport
