#include "ODBC/DriverInfoPropertyMap.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>

namespace Orvex::ODBC {

namespace {

struct DriverInfoKey {
    int32_t infoType;
    int32_t key;
};

constexpr DriverInfoKey kDriverInfoKeys[] = {
    {SQL_DRIVER_NAME, 3},
    {SQL_DRIVER_VER, 5},
    {SQL_DRIVER_ODBC_VER, 4},
    {SQL_FILE_USAGE, 6},
    {SQL_ACTIVE_ENVIRONMENTS, 1},
    {SQL_ODBC_INTERFACE_CONFORMANCE, 11},
    {SQL_STANDARD_CLI_CONFORMANCE, 13},
    {SQL_XOPEN_CLI_YEAR, 16},
    {SQL_ASYNC_MODE, 2},
};
static_assert(std::size(kDriverInfoKeys) == 9);

}  // namespace

bool DriverInfoPropertyMap::FindInfoProperty(int32_t infoType, int32_t& key) {
    for (const DriverInfoKey& entry : kDriverInfoKeys) {
        if (entry.infoType == infoType) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::ODBC
