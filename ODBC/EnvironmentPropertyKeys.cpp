#include "ODBC/EnvironmentPropertyKeys.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex::ODBC {

bool EnvironmentPropertyKeys::GetAttributeKey(int32_t attribute, int32_t& key) {
    switch (attribute) {
    case SQL_ATTR_OUTPUT_NTS:
        key = 1;
        return true;
    case SQL_ATTR_ODBC_VERSION:
        key = 3;
        return true;
    default:
        return false;
    }
}

bool EnvironmentPropertyKeys::GetInfoKey(int32_t infoType, int32_t& key) {
    if (infoType == SQL_MAX_DRIVER_CONNECTIONS) {
        key = 2;
        return true;
    }
    return false;
}

}  // namespace Orvex::ODBC
