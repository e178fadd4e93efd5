#include "DriverSupport/DSDSNConfiguration.h"

#include <functional>
#include <string>

#include "DSI/DSILog.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/DSSetupException.h"
#include "Platform/FormatSystemError.h"
#include "Platform/Registry.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/ILogger.h"
#include "Support/RegistryReader.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DriverSupport {

namespace {

constexpr const char* DS_DSN_NAMESPACE = "Orvex::DriverSupport";
constexpr const char* DS_DSN_CLASS = "DSDSNConfiguration";
constexpr char16_t LOG_LEVEL_KEY[] = u"LogLevel";
constexpr char16_t LOG_NAMESPACE_KEY[] = u"LogNamespace";
constexpr char16_t LOG_PATH_KEY[] = u"LogPath";

std::string DSDSNUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

// One locked update of the store; 0 or an errno.
int UpdateDriverKey(Platform::RegistryHive hive, const std::function<bool(Platform::Registry&)>& change) {
    return Platform::Registry::Update(Platform::Registry::GetHivePath(hive), hive, change);
}

}  // namespace

DSDSNConfiguration::DSDSNConfiguration(Support::ILogger& log) : m_log(log) {
    m_log.LogFunctionEntrance(DS_DSN_NAMESPACE, DS_DSN_CLASS, "DSDSNConfiguration");
}

DSDSNConfiguration::~DSDSNConfiguration() = default;

Support::orvex_wstring DSDSNConfiguration::Get(const Values& values, const char16_t* key) {
    auto found = values.find(Support::orvex_wstring(key));
    return found == values.end() ? Support::orvex_wstring(u"") : found->second;
}

Support::orvex_wstring DSDSNConfiguration::GetLogLevel() const {
    return Get(m_settings, LOG_LEVEL_KEY);
}

Support::orvex_wstring DSDSNConfiguration::GetLogNamespace() const {
    return Get(m_settings, LOG_NAMESPACE_KEY);
}

Support::orvex_wstring DSDSNConfiguration::GetLogPath() const {
    return Get(m_settings, LOG_PATH_KEY);
}

void DSDSNConfiguration::SetLogLevel(const Support::orvex_wstring& level) {
    m_settings[Support::orvex_wstring(LOG_LEVEL_KEY)] = level;
}

void DSDSNConfiguration::SetLogNamespace(const Support::orvex_wstring& logNamespace) {
    m_settings[Support::orvex_wstring(LOG_NAMESPACE_KEY)] = logNamespace;
}

void DSDSNConfiguration::SetLogPath(const Support::orvex_wstring& path) {
    m_settings[Support::orvex_wstring(LOG_PATH_KEY)] = path;
}

void DSDSNConfiguration::LoadLoggingProperties() {
    m_log.LogFunctionEntrance(DS_DSN_NAMESPACE, DS_DSN_CLASS, "LoadLoggingProperties");
    const Support::LogLevel level = DSI::DSILog::ParseLogLevel(
        DSDSNUtf8(ReadDriverRegistryValue("LogLevel", Support::orvex_wstring(u"0"))));
    SetLogLevel(Support::NumberConverter::ConvertInt32ToWString(level));
    SetLogNamespace(ReadDriverRegistryValue("LogNamespace", Support::orvex_wstring(u"")));
    SetLogPath(ReadDriverRegistryValue("LogPath", Support::orvex_wstring(u"")));
    m_loaded = m_settings;
}

void DSDSNConfiguration::SaveLoggingProperties() {
    m_log.LogFunctionEntrance(DS_DSN_NAMESPACE, DS_DSN_CLASS, "SaveLoggingProperties");
    for (const char16_t* key : {LOG_LEVEL_KEY, LOG_NAMESPACE_KEY, LOG_PATH_KEY}) {
        const Support::orvex_wstring value = Get(m_settings, key);
        // Unchanged, a value is left to the store: writing it back would undo another program's change
        // or turn a missing key into a set one.
        if (value.GetAsWString() != Get(m_loaded, key).GetAsWString()) {
            SetDriverRegistryValue(DSDSNUtf8(Support::orvex_wstring(key)), value);
        }
    }
}

void DSDSNConfiguration::SetDriverRegistryValue(const std::string& name,
                                                const Support::orvex_wstring& value) {
    m_log.LogFunctionEntrance(DS_DSN_NAMESPACE, DS_DSN_CLASS, "SetDriverRegistryValue");
    const std::string keyPath = DSDSNUtf8(DSProductHelper::GetDriverRegistryPath());
    const Platform::RegistryHive hive = GetLoggingHive();
    CheckRegistryResult(
        UpdateDriverKey(hive, [&keyPath](Platform::Registry& store) { return store.CreateKey(keyPath); }),
        name, value, m_log);
    const std::string data = DSDSNUtf8(value);
    CheckRegistryResult(UpdateDriverKey(hive,
                                        [&](Platform::Registry& store) {
                                            store.SetValue(keyPath, name, data);
                                            return true;
                                        }),
                        name, value, m_log);
}

Support::orvex_wstring DSDSNConfiguration::ReadDriverRegistryValue(
    const std::string& name, const Support::orvex_wstring& defaultValue) {
    m_log.LogFunctionEntrance(DS_DSN_NAMESPACE, DS_DSN_CLASS, "ReadDriverRegistryValue");
    Support::DSIConnSettingRequestMap values;
    Support::RegistryReader(1).ReadValues(
        values,
        Support::orvex_wstring(GetLoggingHive() == Platform::RegistryHive::CurrentUser
                                   ? u"HKEY_CURRENT_USER"
                                   : u"HKEY_LOCAL_MACHINE"),
        DSProductHelper::GetDriverRegistryPath(), Support::orvex_wstring(), true);
    auto found = values.find(
        Support::orvex_wstring(name.data(), static_cast<int32_t>(name.size()), Support::ENC_UTF8));
    return found == values.end() ? defaultValue : found->second.GetWStringValue();
}

Platform::RegistryHive DSDSNConfiguration::GetLoggingHive() const {
    if (m_machineWideOnly) {
        return Platform::RegistryHive::LocalMachine;
    }
    // The driver takes its logging values from the user's store once that holds its key. One it cannot
    // read stops the driver, so it stops the setup too.
    Support::RegistryReader::KeyMap keys;
    Support::RegistryReader(1).ReadKeys(keys, Support::orvex_wstring(u"HKEY_CURRENT_USER"),
                                        DSProductHelper::GetDriverRegistryPath(), Support::orvex_wstring());
    return keys.empty() ? Platform::RegistryHive::LocalMachine : Platform::RegistryHive::CurrentUser;
}

void DSDSNConfiguration::CheckRegistryResult(int result, const std::string& name,
                                             const Support::orvex_wstring& value, Support::ILogger& log) {
    if (result == 0) {
        return;
    }
    if (log.GetLogLevel() > Support::LOG_ERROR) {
        log.LogWarning(DS_DSN_NAMESPACE, DS_DSN_CLASS, "SetDriverRegistryValue",
                       "Error occurred while saving configuration %s=%s. Error message: %s", name.c_str(),
                       DSConnectionUtils::RedactForLog(name, DSDSNUtf8(value)).c_str(),
                       Platform::FormatSystemError(result).c_str());
    }
    throw DSSetupException(DSSetupException::DRIVER_KEY_WRITE_FAILED);
}

}  // namespace Orvex::DriverSupport
