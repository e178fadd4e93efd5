// CatalogFunctionId: the catalog functions, and the three enumeration forms of SQLTables.
#pragma once

#include <cstdint>

namespace Orvex::ODBC {

enum CatalogFunctionId : int32_t {
    CATALOG_TABLES = 0,
    CATALOG_TABLES_CATALOGS = 1,
    CATALOG_TABLES_SCHEMAS = 2,
    CATALOG_TABLES_TABLE_TYPES = 3,
    CATALOG_TABLE_PRIVILEGES = 4,
    CATALOG_COLUMNS = 5,
    CATALOG_COLUMN_PRIVILEGES = 6,
    CATALOG_FOREIGN_KEYS = 7,
    CATALOG_PRIMARY_KEYS = 8,
    CATALOG_SPECIAL_COLUMNS = 9,
    CATALOG_STATISTICS = 10,
    CATALOG_PROCEDURES = 11,
    CATALOG_PROCEDURE_COLUMNS = 12,
    CATALOG_TYPE_INFO = 13,
};

}  // namespace Orvex::ODBC
