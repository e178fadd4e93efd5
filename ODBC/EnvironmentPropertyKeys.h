// EnvironmentPropertyKeys: which environment attributes and information types the data store
// environment answers, and under which of its property keys.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

// Constant data, read from any thread without a lock.
class EnvironmentPropertyKeys {
public:
    // True and the key when the attribute's value lives in the data store environment.
    static bool GetAttributeKey(int32_t attribute, int32_t& key);
    // True and the key when the SQLGetInfo answer is a data store environment property.
    static bool GetInfoKey(int32_t infoType, int32_t& key);
};

}  // namespace Orvex::ODBC
