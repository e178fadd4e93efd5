#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ODBC/ConnectionPropertyMap.h"
#include "ODBC/DriverInfoPropertyMap.h"

namespace Orvex::ODBC {
namespace {

TEST(PropertyMaps, TranslateIdentifiersToPropertyKeys) {
    const struct {
        bool (*find)(int32_t, int32_t&);
        int32_t id;
        bool found;
        int32_t key;
    } cases[] = {
        {ConnectionPropertyMap::FindAttributeProperty, SQL_ATTR_ACCESS_MODE, true, 16},
        {ConnectionPropertyMap::FindAttributeProperty, SQL_ATTR_AUTO_IPD, true, 18},
        {ConnectionPropertyMap::FindAttributeProperty, SQL_ATTR_CURRENT_CATALOG, true, 22},
        {ConnectionPropertyMap::FindAttributeProperty, SQL_ATTR_TXN_ISOLATION, true, 26},
        {ConnectionPropertyMap::FindAttributeProperty, SQL_ATTR_TRACE, false, 0},
        {ConnectionPropertyMap::FindInfoProperty, SQL_ACCESSIBLE_PROCEDURES, true, 1},
        {ConnectionPropertyMap::FindInfoProperty, SQL_DATABASE_NAME, true, 22},
        {ConnectionPropertyMap::FindInfoProperty, SQL_CURSOR_COMMIT_BEHAVIOR, true, 37},
        {ConnectionPropertyMap::FindInfoProperty, SQL_CONVERT_GUID, true, 110},
        {ConnectionPropertyMap::FindInfoProperty, SQL_SQL92_VALUE_EXPRESSIONS, true, 164},
        {ConnectionPropertyMap::FindInfoProperty, SQL_MAX_ASYNC_CONCURRENT_STATEMENTS, true, 64},
        {ConnectionPropertyMap::FindInfoProperty, SQL_DATA_SOURCE_NAME, false, 0},
        {ConnectionPropertyMap::FindInfoProperty, SQL_DRIVER_NAME, false, 0},
        {ConnectionPropertyMap::FindInfoProperty, SQL_DM_VER, false, 0},
        {DriverInfoPropertyMap::FindInfoProperty, SQL_DRIVER_NAME, true, 3},
        {DriverInfoPropertyMap::FindInfoProperty, SQL_DRIVER_ODBC_VER, true, 4},
        {DriverInfoPropertyMap::FindInfoProperty, SQL_DRIVER_VER, true, 5},
        {DriverInfoPropertyMap::FindInfoProperty, SQL_XOPEN_CLI_YEAR, true, 16},
        {DriverInfoPropertyMap::FindInfoProperty, SQL_DBMS_NAME, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        int32_t key = 0;
        EXPECT_EQ(c.find(c.id, key), c.found);
        if (c.found) {
            EXPECT_EQ(key, c.key);
        }
    }
}

}  // namespace
}  // namespace Orvex::ODBC
