// The catalog functions of Statement: each turns its arguments into the catalog argument list and runs
// it through the statement's connection, which checks the call against the connection's state first.
#include <sqlext.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "ODBC/CatalogFunctionId.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "Support/AttributeData.h"
#include "Support/Variant.h"

namespace Orvex::ODBC {

namespace {

using Arguments = std::vector<Support::Variant>;

bool IsYes(Support::AttributeData* value) {
    return value != nullptr && *value->GetWStringValue() == Support::orvex_wstring(u"Y");
}

// The list of a catalog function whose catalog comes first, followed by the other names.
SQLRETURN RunWithCatalog(Statement& statement, int32_t id, const Support::orvex_wstring& catalog,
                         bool asPattern, std::initializer_list<const Support::orvex_wstring*> names) {
    Arguments arguments;
    statement.AddCatalogArgument(catalog, asPattern, arguments);
    for (const Support::orvex_wstring* name : names) {
        arguments.emplace_back(*name);
    }
    return statement.GetConnection().ExecuteCatalogFunction(statement, id, arguments);
}

}  // namespace

Support::orvex_wstring Statement::GetCurrentCatalog(bool asPattern) {
    Support::AttributeData* current = m_connection.GetAttributes().GetAttributeData(SQL_ATTR_CURRENT_CATALOG);
    if (current == nullptr || current->GetWStringValue()->GetLength() == 0) {
        return Support::orvex_wstring();
    }
    Support::orvex_wstring catalog(*current->GetWStringValue());
    if (!asPattern) {
        return catalog;
    }
    // The escape first, so that the escapes inserted for "%" and "_" are not doubled again.
    const Support::orvex_wstring escape(
        *m_connection.GetInfoValue(SQL_SEARCH_PATTERN_ESCAPE)->GetWStringValue());
    if (escape.GetLength() != 0) {
        catalog.Replace(escape, escape + escape);
        catalog.Replace(Support::orvex_wstring(u"%"), escape + Support::orvex_wstring(u"%"));
        catalog.Replace(Support::orvex_wstring(u"_"), escape + Support::orvex_wstring(u"_"));
    }
    return catalog;
}

void Statement::AddCatalogArgument(const Support::orvex_wstring& catalog, bool asPattern,
                                   Arguments& arguments) {
    if (!catalog.IsNull()) {
        arguments.emplace_back(catalog);
        return;
    }
    const bool catalogsExist = IsYes(m_connection.GetInfoValue(SQL_CATALOG_NAME));
    const bool namesAreIdentifiers =
        GetAttributes().GetAttributeData(SQL_ATTR_METADATA_ID).GetUIntNativeValue() == SQL_TRUE;
    arguments.emplace_back(catalogsExist && !namesAreIdentifiers ? GetCurrentCatalog(asPattern) : catalog);
}

SQLRETURN Statement::SQLTables(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                               const Support::orvex_wstring& table, const Support::orvex_wstring& tableType) {
    bool asPattern = false;
    if (catalog.IsNull()) {
        Support::AttributeData* version =
            m_connection.GetParentEnvironment().GetAttributes().GetAttributeData(SQL_ATTR_ODBC_VERSION);
        asPattern = version->GetInt32Value() != SQL_OV_ODBC2;
    }
    return RunWithCatalog(*this, CATALOG_TABLES, catalog, asPattern, {&schema, &table, &tableType});
}

SQLRETURN Statement::SQLTablePrivileges(const Support::orvex_wstring& catalog,
                                        const Support::orvex_wstring& schema,
                                        const Support::orvex_wstring& table) {
    return RunWithCatalog(*this, CATALOG_TABLE_PRIVILEGES, catalog, false, {&schema, &table});
}

SQLRETURN Statement::SQLColumns(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                                const Support::orvex_wstring& table, const Support::orvex_wstring& column) {
    return RunWithCatalog(*this, CATALOG_COLUMNS, catalog, false, {&schema, &table, &column});
}

SQLRETURN Statement::SQLColumnPrivileges(const Support::orvex_wstring& catalog,
                                         const Support::orvex_wstring& schema,
                                         const Support::orvex_wstring& table,
                                         const Support::orvex_wstring& column) {
    return RunWithCatalog(*this, CATALOG_COLUMN_PRIVILEGES, catalog, false, {&schema, &table, &column});
}

SQLRETURN Statement::SQLForeignKeys(const Support::orvex_wstring& pkCatalog,
                                    const Support::orvex_wstring& pkSchema,
                                    const Support::orvex_wstring& pkTable,
                                    const Support::orvex_wstring& fkCatalog,
                                    const Support::orvex_wstring& fkSchema,
                                    const Support::orvex_wstring& fkTable) {
    Arguments arguments{pkCatalog, pkSchema, pkTable, fkCatalog, fkSchema, fkTable};
    return m_connection.ExecuteCatalogFunction(*this, CATALOG_FOREIGN_KEYS, arguments);
}

SQLRETURN Statement::SQLPrimaryKeys(const Support::orvex_wstring& catalog,
                                    const Support::orvex_wstring& schema,
                                    const Support::orvex_wstring& table) {
    return RunWithCatalog(*this, CATALOG_PRIMARY_KEYS, catalog, false, {&schema, &table});
}

SQLRETURN Statement::SQLSpecialColumns(SQLUSMALLINT identifierType, const Support::orvex_wstring& catalog,
                                       const Support::orvex_wstring& schema,
                                       const Support::orvex_wstring& table, SQLUSMALLINT scope,
                                       SQLUSMALLINT nullable) {
    Arguments arguments;
    arguments.emplace_back(static_cast<int16_t>(identifierType));
    AddCatalogArgument(catalog, false, arguments);
    arguments.emplace_back(schema);
    arguments.emplace_back(table);
    arguments.emplace_back(static_cast<int16_t>(scope));
    arguments.emplace_back(static_cast<int16_t>(nullable));
    return m_connection.ExecuteCatalogFunction(*this, CATALOG_SPECIAL_COLUMNS, arguments);
}

SQLRETURN Statement::SQLStatistics(const Support::orvex_wstring& catalog,
                                   const Support::orvex_wstring& schema, const Support::orvex_wstring& table,
                                   SQLUSMALLINT unique, SQLUSMALLINT reserved) {
    Arguments arguments;
    AddCatalogArgument(catalog, false, arguments);
    arguments.emplace_back(schema);
    arguments.emplace_back(table);
    arguments.emplace_back(static_cast<uint16_t>(unique));
    arguments.emplace_back(static_cast<uint16_t>(reserved));
    return m_connection.ExecuteCatalogFunction(*this, CATALOG_STATISTICS, arguments);
}

SQLRETURN Statement::SQLProcedures(const Support::orvex_wstring& catalog,
                                   const Support::orvex_wstring& schema,
                                   const Support::orvex_wstring& procedure) {
    return RunWithCatalog(*this, CATALOG_PROCEDURES, catalog, false, {&schema, &procedure});
}

SQLRETURN Statement::SQLProcedureColumns(const Support::orvex_wstring& catalog,
                                         const Support::orvex_wstring& schema,
                                         const Support::orvex_wstring& procedure,
                                         const Support::orvex_wstring& column) {
    return RunWithCatalog(*this, CATALOG_PROCEDURE_COLUMNS, catalog, false, {&schema, &procedure, &column});
}

SQLRETURN Statement::SQLGetTypeInfo(SQLSMALLINT dataType) {
    Arguments arguments{Support::Variant(static_cast<int16_t>(dataType))};
    return m_connection.ExecuteCatalogFunction(*this, CATALOG_TYPE_INFO, arguments);
}

}  // namespace Orvex::ODBC
