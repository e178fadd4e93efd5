// DriverInfoPropertyMap: the data store driver property key of each SQLGetInfo information type that
// describes the driver itself.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

// Constant data, read from any thread without a lock.
class DriverInfoPropertyMap {
public:
    static bool FindInfoProperty(int32_t infoType, int32_t& key);
};

}  // namespace Orvex::ODBC
