// DriverInfoPropertyMap: the data source driver's property key of each SQLGetInfo type about the driver.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

class DriverInfoPropertyMap {
public:
    static bool FindInfoProperty(int32_t infoType, int32_t& out_key);
};

}  // namespace Orvex::ODBC
