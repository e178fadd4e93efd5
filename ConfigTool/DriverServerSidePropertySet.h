// DriverServerSidePropertySet: the server-side properties ("SSP_" values) of the driver-wide settings,
// loaded from and saved to the driver key.
#pragma once

#include "ConfigTool/DriverKeyPropertyList.h"
#include "Driver/Core/QuarnSspSettingList.h"

namespace Orvex::ConfigTool {

class DriverServerSidePropertySet : public DriverKeyPropertyList<SparkODBC::QuarnSspSettingList> {
public:
    explicit DriverServerSidePropertySet(DriverRegistryKey& key) : DriverKeyPropertyList(key) {}
};

}  // namespace Orvex::ConfigTool
