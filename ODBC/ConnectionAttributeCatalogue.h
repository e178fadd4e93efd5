// ConnectionAttributeCatalogue: the value type of each connection attribute the ODBC layer knows
// itself, and which of them it keeps or refuses to set.
#pragma once

#include <sqltypes.h>

#include "Support/AttributeData.h"

namespace Orvex::ODBC {

// Constant data, read from any thread without a lock. An attribute outside it belongs to the data
// store connection as a custom attribute.
class ConnectionAttributeCatalogue {
public:
    static bool IsKnown(SQLINTEGER attribute);
    // Throws ODBCInternalException "UnknownAttribute" for an attribute IsKnown denies.
    static Support::AttributeDataType GetValueType(SQLINTEGER attribute);
    static bool IsReadOnly(SQLINTEGER attribute);
    // Kept by the connection's own store rather than passed to the data store connection.
    static bool IsStoredLocally(SQLINTEGER attribute);
};

}  // namespace Orvex::ODBC
