#include "ODBC/CatalogFunctionRegistry.h"

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kNames[] = {
    "SQLTables",           "SQLTables (catalogs)", "SQLTables (schemas)", "SQLTables (table types)",
    "SQLTablePrivileges",  "SQLColumns",           "SQLColumnPrivileges", "SQLForeignKeys",
    "SQLPrimaryKeys",      "SQLSpecialColumns",    "SQLStatistics",       "SQLProcedures",
    "SQLProcedureColumns", "SQLGetTypeInfo",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == CATALOG_TYPE_INFO + 1);

}  // namespace

const CatalogFunctionRegistry& CatalogFunctionRegistry::GetInstance() {
    static const CatalogFunctionRegistry registry;
    return registry;
}

CatalogFunctionRegistry::CatalogFunctionRegistry() {
    // Each catalog function reads the metadata table of the same number.
    for (int32_t id = CATALOG_TABLES; id <= CATALOG_TYPE_INFO; ++id) {
        m_tables.emplace(static_cast<CatalogFunctionId>(id), static_cast<DSI::MetadataTableID>(id));
    }
}

const char* CatalogFunctionRegistry::GetCatalogFunctionName(CatalogFunctionId id) const {
    return kNames[id];
}

DSI::MetadataTableID CatalogFunctionRegistry::GetMetadataTableID(CatalogFunctionId id) const {
    const auto found = m_tables.find(id);
    if (found == m_tables.end()) {
        throw ODBCInternalException(Support::orvex_wstring(u"MetadataTableIDNotFoundForCatalogFunctionId"));
    }
    return found->second;
}

}  // namespace Orvex::ODBC
