// DriverServerSidePropertySet: the server-side properties ("SSP_" values) of the driver-wide settings,
// loaded from and saved to the driver key.
#pragma once

#include "ConfigTool/DriverKeyPropertyList.h"
#include "Driver/Core/QuarnSspSettingList.h"

namespace Orvex::ConfigTool {

class DriverServerSidePropertySet : public DriverKeyPropertyList<SparkODBC::QuarnSspSettingList> {
public:
    explicit DriverServerSidePropertySet(DriverRegistryKey& key) : DriverKeyPropertyList(key, true) {}

    // The entries, LCaseSspKeyName and ApplySSPWithQueries of the given driver-key values; both options
    // are "1" when the key lacks them, as for a data source.
    void LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) override {
        GetLCaseSspKeyName() = Support::orvex_wstring(u"1");
        SparkODBC::QuarnSspSettingList::LoadFromSettings(settings);
    }
};

}  // namespace Orvex::ConfigTool
