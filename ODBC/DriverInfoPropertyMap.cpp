#include "ODBC/DriverInfoPropertyMap.h"

#include "ODBC/PropertyKeyTable.h"

namespace Orvex::ODBC {

namespace {

constexpr PropertyKeyEntry kDriverInfoPropertyMapInfoKeys[] = {
    {6, 3},       // SQL_DRIVER_NAME
    {7, 5},       // SQL_DRIVER_VER
    {77, 4},      // SQL_DRIVER_ODBC_VER
    {84, 6},      // SQL_FILE_USAGE
    {116, 1},     // SQL_ACTIVE_ENVIRONMENTS
    {152, 11},    // SQL_ODBC_INTERFACE_CONFORMANCE
    {166, 13},    // SQL_STANDARD_CLI_CONFORMANCE
    {10000, 16},  // SQL_XOPEN_CLI_YEAR
    {10021, 2},   // SQL_ASYNC_MODE
};
static_assert(std::size(kDriverInfoPropertyMapInfoKeys) == 9);
static_assert(IsSortedById(kDriverInfoPropertyMapInfoKeys));

}  // namespace

bool DriverInfoPropertyMap::FindInfoProperty(int32_t infoType, int32_t& out_key) {
    return FindPropertyKey(kDriverInfoPropertyMapInfoKeys, infoType, out_key);
}

}  // namespace Orvex::ODBC
