// DriverKeyPropertyList: a data source's property list turned to the driver key: it loads from the
// driver-wide values and writes and deletes its entries there, each under its prefix.
#pragma once

#include <string>

#include "ConfigTool/DriverRegistryKey.h"
#include "Driver/Core/QuarnUtils.h"

namespace Orvex::ConfigTool {

// The key is borrowed and outlives the list.
template <class PropertyList>
class DriverKeyPropertyList : public PropertyList {
public:
    explicit DriverKeyPropertyList(DriverRegistryKey& key) : m_key(key) {}

    // From the driver key's values as the process read them first.
    void LoadFromOdbcIni() override {
        this->LoadFromSettings(SparkODBC::QuarnUtils::GetDriverRegistrySettings());
    }
    void RemoveOdbcIniKey(const std::string& key) override { m_key.DeleteValue(key); }
    void WriteOdbcIniValue(const Support::orvex_wstring& key, const Support::orvex_wstring& value) override {
        WriteDriverRegistryValue(key.GetAsEncodedString(Support::ENC_UTF8),
                                 value.GetAsEncodedString(Support::ENC_UTF8));
    }

private:
    DriverRegistryKey& m_key;
};

}  // namespace Orvex::ConfigTool
