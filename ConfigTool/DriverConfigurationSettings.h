// DriverConfigurationSettings: the driver-wide settings as a configuration the setup dialogs edit, whose
// Save writes into the driver key instead of a data source.
#pragma once

#include <string>

#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::ConfigTool {

class DriverRegistryKey;
class DriverServerSidePropertySet;
class DriverHttpPropertySet;

// Every text starts NULL. The key, the sets and the log are borrowed and outlive the object.
class DriverConfigurationSettings : public Quarn::QuarnDSNConfiguration {
public:
    DriverConfigurationSettings(DriverRegistryKey& key, DriverServerSidePropertySet& serverSideProperties,
                                DriverHttpPropertySet& httpProperties, Support::ILogger& log);
    ~DriverConfigurationSettings() override;

    // The settings the program shows, from the driver key's values (names matched ignoring case; an
    // absent one shows its default, which a save leaves absent while unchanged): the stored passwords
    // deciphered (NULL when they do not decipher), then both property sets and the logging values.
    // Host, Port, Schema, DESCRIPTION, ServiceDiscoveryMode, Driver and DSN are not read.
    void LoadDriverWideSettings(const Support::DSIConnSettingRequestMap& values);

    // Deletes the value from the driver key, unless SaveDriverSetting would not write the key; true,
    // since an absent value counts as deleted.
    bool RemoveValue(const std::string& key) override;
    // The driver key needs no entry.
    void CreateDsnEntry() override;
    // SaveDriverSetting.
    void SetValue(const std::string& key, const Support::orvex_wstring& value) override;

    // Writes the value into the driver key unless the key (in any letter case) belongs to a data source
    // alone: DRIVER, DSN, ServiceDiscoveryMode, Host, Port, Schema, DESCRIPTION, DelegationUID, and
    // ZKNamespace while the product suppresses service discovery.
    void SaveDriverSetting(const std::string& key, const Support::orvex_wstring& value);

private:
    static bool IsDriverWideKey(const std::string& key);

    DriverRegistryKey& m_key;
    Support::ILogger& m_log;
};

}  // namespace Orvex::ConfigTool
