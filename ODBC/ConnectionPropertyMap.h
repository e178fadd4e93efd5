// ConnectionPropertyMap: the data store connection property key of each connection attribute and
// SQLGetInfo information type that the data store connection answers.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

// Constant data, read from any thread without a lock; nothing is built at start-up, so the tables
// are whole even for a call made while the library is still loading.
class ConnectionPropertyMap {
public:
    static bool FindAttributeProperty(int32_t attribute, int32_t& key);
    static bool FindInfoProperty(int32_t infoType, int32_t& key);
};

}  // namespace Orvex::ODBC
