// StatementAttributeCatalogue: the value type of each statement attribute the ODBC layer knows itself,
// and how each is handled.
#pragma once

#include <sqltypes.h>

#include "Support/AttributeData.h"

namespace Orvex::ODBC {

// Constant data, read from any thread without a lock. An attribute outside it is asked of the data
// store statement as a custom attribute.
class StatementAttributeCatalogue {
public:
    static bool IsKnown(SQLINTEGER attribute);
    // Throws ODBCInternalException "UnknownAttribute" for an attribute IsKnown denies.
    static Support::AttributeDataType GetValueType(SQLINTEGER attribute);
    // Kept in the statement's own store, starting from the connection's value.
    static bool IsLocalAttribute(SQLINTEGER attribute);
    // Kept by the data store statement as one of its properties.
    static bool IsDataStoreAttribute(SQLINTEGER attribute);
    static bool IsReadOnly(SQLINTEGER attribute);
    // A header field of one of the statement's descriptors.
    static bool IsDescriptorFieldAttribute(SQLINTEGER attribute);
    static bool IsDescriptorHandleAttribute(SQLINTEGER attribute);
    // A value the data store rejects may be replaced by its nearest valid value, with a warning.
    static bool AllowsNearestValue(SQLINTEGER attribute);
};

}  // namespace Orvex::ODBC
