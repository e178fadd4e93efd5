// DriverHttpPropertySet: the custom HTTP headers ("http.header." values) of the driver-wide
// settings, loaded from and saved to the driver key.
#pragma once

#include "ConfigTool/DriverKeyPropertyList.h"
#include "Driver/Core/QuarnHttpSettingList.h"

namespace Orvex::ConfigTool {

class DriverHttpPropertySet : public DriverKeyPropertyList<SparkODBC::QuarnHttpSettingList> {
public:
    explicit DriverHttpPropertySet(DriverRegistryKey& key) : DriverKeyPropertyList(key) {}
};

}  // namespace Orvex::ConfigTool
