// DSIConnectionPropertyTable: every connection property key with its value type and default; the
// ODBC layer answers SQLGetInfo and the connection attributes from these keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

// The keys that the connection base itself reads or writes in groups.
enum DSIConnectionPropertyKey : int32_t {
    DSI_CONN_CATALOG_NAME = 9,
    DSI_CONN_CATALOG_TERM = 11,
    DSI_CONN_CATALOG_USAGE = 12,
    DSI_CONN_ACCESS_MODE = 16,
    DSI_CONN_CURRENT_CATALOG = 22,
    DSI_CONN_DATA_SOURCE_READ_ONLY = 40,
    DSI_CONN_MAX_SCHEMA_NAME_LEN = 81,
    DSI_CONN_PROCEDURE_TERM = 96,
    DSI_CONN_PROCEDURES = 97,
    DSI_CONN_SCHEMA_TERM = 99,
    DSI_CONN_SCHEMA_USAGE = 100,
    DSI_CONN_TXN_CAPABLE = 136,
};

struct DSIConnectionPropertyDefault {
    int32_t key;
    Support::AttributeDataType type;
    // For the integer types.
    uint64_t number;
    // For ATTR_WSTRING.
    const char16_t* text;
};

class DSIConnectionPropertyTable {
public:
    static constexpr int32_t kFirstKey = 1;
    static constexpr int32_t kLastKey = 164;

    // Rows for the keys 1 to 164, in key order.
    static const DSIConnectionPropertyDefault* GetDefaults(size_t& count);
    // A new value holding the row's default.
    static Support::AutoPtr<Support::AttributeData> MakeDefaultValue(const DSIConnectionPropertyDefault& row);
};

}  // namespace Orvex::DSI
