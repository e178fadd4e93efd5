#include "ConfigTool/DriverConfigurationSettings.h"

#include <string_view>

#include "ConfigTool/DriverHttpPropertySet.h"
#include "ConfigTool/DriverRegistryKey.h"
#include "ConfigTool/DriverServerSidePropertySet.h"
#include "Driver/Core/QuarnUtils.h"
#include "Platform/EqualsNoCase.h"
#include "Support/ILogger.h"

namespace Orvex::ConfigTool {

namespace {

using Setting = Quarn::QuarnDSNConfiguration::Setting;

constexpr const char* kDriverSettingsNamespace = "Orvex::ConfigTool";
constexpr const char* kDriverSettingsClass = "DriverConfigurationSettings";

// What belongs to one data source and never becomes a default of them all.
constexpr std::string_view kDataSourceOnlyKeys[] = {
    "DRIVER", "DSN", "ServiceDiscoveryMode", "Host", "Port", "Schema", "DESCRIPTION", "DelegationUID"};

// The order the settings are read in; the two passwords are read from their stored keys.
constexpr Setting kDriverWideSettings[] = {
    Quarn::QuarnDSNConfiguration::SPARK_SERVER_TYPE,
    Quarn::QuarnDSNConfiguration::AUTH_MECH,
    Quarn::QuarnDSNConfiguration::KRB_HOST_FQDN,
    Quarn::QuarnDSNConfiguration::KRB_REALM,
    Quarn::QuarnDSNConfiguration::KRB_SERVICE_NAME,
    Quarn::QuarnDSNConfiguration::UID,
    Quarn::QuarnDSNConfiguration::PASSWORD,
    Quarn::QuarnDSNConfiguration::DEFAULT_STRING_COLUMN_LENGTH,
    Quarn::QuarnDSNConfiguration::BINARY_COLUMN_LENGTH,
    Quarn::QuarnDSNConfiguration::DECIMAL_COLUMN_SCALE,
    Quarn::QuarnDSNConfiguration::FAST_SQL_PREPARE,
    Quarn::QuarnDSNConfiguration::ROWS_FETCHED_PER_BLOCK,
    Quarn::QuarnDSNConfiguration::SHOW_SYSTEM_TABLE,
    Quarn::QuarnDSNConfiguration::USE_NATIVE_QUERY,
    Quarn::QuarnDSNConfiguration::USE_ONLY_SSPI,
    Quarn::QuarnDSNConfiguration::USE_UNICODE_SQL_CHARACTER_TYPES,
    Quarn::QuarnDSNConfiguration::FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY,
    Quarn::QuarnDSNConfiguration::DRIVER_CONFIG_TAKE_PRECEDENCE,
    Quarn::QuarnDSNConfiguration::ENABLE_ASYNC_EXEC,
    Quarn::QuarnDSNConfiguration::ASYNC_EXEC_POLL_INTERVAL,
    Quarn::QuarnDSNConfiguration::GET_TABLES_WITH_QUERY,
    Quarn::QuarnDSNConfiguration::SOCKET_TIMEOUT,
    Quarn::QuarnDSNConfiguration::SSL,
    Quarn::QuarnDSNConfiguration::TRUSTED_CERTS,
    Quarn::QuarnDSNConfiguration::CA_ISSUED_CERT_NAMES_MISMATCH,
    Quarn::QuarnDSNConfiguration::ALLOW_SELF_SIGNED_SERVER_CERT,
    Quarn::QuarnDSNConfiguration::TWO_WAY_SSL,
    Quarn::QuarnDSNConfiguration::CLIENT_CERT,
    Quarn::QuarnDSNConfiguration::CLIENT_PRIVATE_KEY,
    Quarn::QuarnDSNConfiguration::CLIENT_PRIVATE_KEY_PASSWORD,
};
constexpr Setting kDriverWideTempTableSettings[] = {
    Quarn::QuarnDSNConfiguration::ENABLE_TEMP_TABLE, Quarn::QuarnDSNConfiguration::WEB_HDFS_HOST,
    Quarn::QuarnDSNConfiguration::WEB_HDFS_PORT,     Quarn::QuarnDSNConfiguration::HDFS_TEMP_TABLE_DIR,
    Quarn::QuarnDSNConfiguration::HDFS_USER,         Quarn::QuarnDSNConfiguration::TEMP_TABLE_TTL,
};
constexpr Setting kDriverWideLastSettings[] = {
    Quarn::QuarnDSNConfiguration::DELEGATION_UID,     Quarn::QuarnDSNConfiguration::ZK_NAMESPACE,
    Quarn::QuarnDSNConfiguration::THRIFT_TRANSPORT,   Quarn::QuarnDSNConfiguration::HTTP_PATH,
    Quarn::QuarnDSNConfiguration::LCASE_SSP_KEY_NAME, Quarn::QuarnDSNConfiguration::APPLY_SSP_WITH_QUERIES,
};

Support::orvex_wstring DriverSettingValue(const Support::DSIConnSettingRequestMap& values, const char* key) {
    auto found = values.find(Support::orvex_wstring(key));
    return found == values.end() ? Support::orvex_wstring() : found->second.GetWStringValue();
}

bool IsStoredSecretKey(const std::string& key) {
    return Platform::EqualsNoCase(
               key, Quarn::QuarnDSNConfiguration::GetSettingKey(Quarn::QuarnDSNConfiguration::PASSWORD)) ||
           Platform::EqualsNoCase(key, Quarn::QuarnDSNConfiguration::GetSettingKey(
                                           Quarn::QuarnDSNConfiguration::CLIENT_PRIVATE_KEY_PASSWORD));
}

}  // namespace

DriverConfigurationSettings::DriverConfigurationSettings(DriverRegistryKey& key,
                                                         DriverServerSidePropertySet& serverSideProperties,
                                                         DriverHttpPropertySet& httpProperties,
                                                         Support::ILogger& log)
    : Quarn::QuarnDSNConfiguration(log, &serverSideProperties, &httpProperties), m_key(key), m_log(log) {
    GetDsnSettingsStore().UseMachineWideStoreOnly();
}

DriverConfigurationSettings::~DriverConfigurationSettings() = default;

void DriverConfigurationSettings::LoadDriverWideSettings(const Support::DSIConnSettingRequestMap& values) {
    m_log.LogFunctionEntrance(kDriverSettingsNamespace, kDriverSettingsClass, "LoadDriverWideSettings");
    const auto load = [&](Setting setting) {
        Support::orvex_wstring value = DriverSettingValue(values, GetSettingKey(setting));
        const bool present = !value.IsNull();
        const bool secret = setting == PASSWORD || setting == CLIENT_PRIVATE_KEY_PASSWORD;
        if (secret && present) {
            DecipherStoredPassword(value);
        }
        // An absent key shows the driver's own default, and stays absent unless the user changes it.
        LoadSetting(setting, present ? &value : nullptr);
    };
    for (Setting setting : kDriverWideSettings) {
        load(setting);
    }
    if (SparkODBC::QuarnUtils::IsTempTableFeatureEnabled()) {
        for (Setting setting : kDriverWideTempTableSettings) {
            load(setting);
        }
    }
    for (Setting setting : kDriverWideLastSettings) {
        load(setting);
    }
    GetServerSidePropertySet().LoadFromSettings(values);
    GetHttpPropertySet().LoadFromSettings(values);
    GetDsnSettingsStore().LoadLoggingProperties();
}

bool DriverConfigurationSettings::RemoveValue(const std::string& key) {
    if (!IsDriverWideKey(key)) {
        return true;
    }
    m_key.DeleteValue(key);
    return true;
}

void DriverConfigurationSettings::CreateDsnEntry() {}

void DriverConfigurationSettings::SetValue(const std::string& key, const Support::orvex_wstring& value) {
    SaveDriverSetting(key, value);
}

bool DriverConfigurationSettings::IsDriverWideKey(const std::string& key) {
    if (Platform::EqualsNoCase(key, "ZKNamespace") && SparkODBC::QuarnUtils::IsServiceDiscoverySuppressed()) {
        return false;
    }
    for (std::string_view excluded : kDataSourceOnlyKeys) {
        if (Platform::EqualsNoCase(key, excluded)) {
            return false;
        }
    }
    return true;
}

void DriverConfigurationSettings::SaveDriverSetting(const std::string& key,
                                                    const Support::orvex_wstring& value) {
    if (!IsDriverWideKey(key)) {
        return;
    }
    if (IsStoredSecretKey(key) && value.GetLength() > 0) {
        m_log.LogWarning(kDriverSettingsNamespace, kDriverSettingsClass, "SaveDriverSetting",
                         "%s goes into the machine-wide settings, which every local user may read; its "
                         "stored form only obfuscates it. Restrict the file to a group (mode 0640) to keep "
                         "it from other accounts.",
                         key.c_str());
    }
    WriteDriverRegistryValue(key, value.GetAsEncodedString(Support::ENC_UTF8));
}

}  // namespace Orvex::ConfigTool
