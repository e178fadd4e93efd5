// ConnectionPropertyMap: the data source connection's property key of each connection attribute and of
// each SQLGetInfo type that the connection answers.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

// Fixed tables: lookups need no lock and never see a half-built table.
class ConnectionPropertyMap {
public:
    static bool FindAttributeProperty(int32_t attribute, int32_t& out_key);
    static bool FindInfoProperty(int32_t infoType, int32_t& out_key);
};

}  // namespace Orvex::ODBC
