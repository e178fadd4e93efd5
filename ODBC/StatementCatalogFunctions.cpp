// The catalog functions of Statement: each turns its arguments into the catalog argument list and runs
// it through the statement's connection, which checks the call against the connection's state first.
#include <sqlext.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "DSI/DSIConnection.h"
#include "ODBC/CatalogFunctionId.h"
#include "ODBC/Connection.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "Support/AttributeData.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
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

// The single checks of a catalog call's arguments; each throws the ErrorException of its failure.
namespace {

constexpr Support::DiagState kInvalidNull = static_cast<Support::DiagState>(69);  // HY009
constexpr Support::DiagState kStatementCatalogFunctionsInvalidLength =
    static_cast<Support::DiagState>(83);  // HY090
constexpr Support::DiagState kStatementCatalogFunctionsNotImplemented =
    static_cast<Support::DiagState>(101);  // HYC00

[[noreturn]] void Fail(Support::DiagState state, const char16_t* key) {
    throw Support::ErrorException(state, 1, Support::orvex_wstring(key));
}

const Support::orvex_wstring& Text(const Arguments& arguments, size_t position) {
    return arguments.at(position).GetWStringValue();
}

class CatalogChecks {
public:
    CatalogChecks(Statement& statement, const Arguments& arguments, bool metadataId)
        : m_connection(statement.GetConnection()), m_arguments(arguments), m_metadataId(metadataId) {}

    void NullCatalog(size_t position) {
        if (m_metadataId && Text(m_arguments, position).IsNull() &&
            IsYes(m_connection.GetInfoValue(SQL_CATALOG_NAME))) {
            Fail(kInvalidNull, u"InvalidNullCatalogName");
        }
    }
    void NullSchema(size_t position) {
        if (m_metadataId && Text(m_arguments, position).IsNull() && IsSchemaSupported()) {
            Fail(kInvalidNull, u"InvalidNullSchemaName");
        }
    }
    void NullTable(size_t position) {
        if (Text(m_arguments, position).IsNull()) {
            Fail(kInvalidNull, u"InvalidNullTableName");
        }
    }
    void NullColumn(size_t position) {
        if (m_metadataId && Text(m_arguments, position).IsNull()) {
            Fail(kInvalidNull, u"InvalidNullColumnName");
        }
    }
    void NullProcedure(size_t position) {
        if (m_metadataId && Text(m_arguments, position).IsNull()) {
            Fail(kInvalidNull, u"InvalidNullProcName");
        }
    }
    void NullTables(size_t first, size_t second) {
        if (Text(m_arguments, first).IsNull() && Text(m_arguments, second).IsNull()) {
            Fail(kInvalidNull, u"InvalidNullTableName");
        }
    }
    // A limit of 0 means none; NULL counts as length 0.
    void Length(size_t position, SQLUSMALLINT limitInfo, const char16_t* key) {
        const uint16_t limit = m_connection.GetInfoValue(limitInfo)->GetUInt16Value();
        if (limit != 0 && Text(m_arguments, position).GetLength() > limit) {
            Fail(kStatementCatalogFunctionsInvalidLength, key);
        }
    }
    void CatalogLength(size_t position) { Length(position, SQL_MAX_CATALOG_NAME_LEN, u"CatalogNameTooLong"); }
    void SchemaLength(size_t position) { Length(position, SQL_MAX_SCHEMA_NAME_LEN, u"SchemaNameTooLong"); }
    void TableLength(size_t position) { Length(position, SQL_MAX_TABLE_NAME_LEN, u"TableNameTooLong"); }
    void ProcedureLength(size_t position) {
        Length(position, SQL_MAX_PROCEDURE_NAME_LEN, u"ProcNameTooLong");
    }
    void ColumnLength(size_t position) { Length(position, SQL_MAX_COLUMN_NAME_LEN, u"ColumnNameTooLong"); }

    // The standard three names of most functions: catalog, schema and table at positions first on.
    void ThreeNames(size_t first, bool tableOnlyWithFlag) {
        NullCatalog(first);
        NullSchema(first + 1);
        if (!tableOnlyWithFlag || m_metadataId) {
            NullTable(first + 2);
        }
    }
    void ThreeLengths(size_t first) {
        CatalogLength(first);
        SchemaLength(first + 1);
        TableLength(first + 2);
    }

    void CatalogSupport(size_t position) {
        if (IsNamed(Text(m_arguments, position)) && IsNo(m_connection.GetInfoValue(SQL_CATALOG_NAME))) {
            Fail(kStatementCatalogFunctionsNotImplemented, u"CatalogNameNotSupported");
        }
    }
    void SchemaSupport(size_t position) {
        if (IsNamed(Text(m_arguments, position)) &&
            m_connection.GetInfoValue(SQL_SCHEMA_USAGE)->GetUInt32Value() == 0) {
            Fail(kStatementCatalogFunctionsNotImplemented, u"SchemaNotSupported");
        }
    }

private:
    // A name that asks for something particular: neither NULL, empty nor "%".
    static bool IsNamed(const Support::orvex_wstring& text) {
        return !text.IsNull() && text.GetLength() != 0 && text != Support::orvex_wstring(u"%");
    }
    static bool IsNo(Support::AttributeData* value) {
        return value != nullptr && *value->GetWStringValue() == Support::orvex_wstring(u"N");
    }
    bool IsSchemaSupported() {
        auto* connection = dynamic_cast<DSI::DSIConnection*>(&m_connection.GetDataStoreConnection());
        return connection != nullptr && connection->IsSchemaSupported();
    }

    Connection& m_connection;
    const Arguments& m_arguments;
    bool m_metadataId;
};

[[noreturn]] void FailUnknownFunction() {
    throw ODBCInternalException(Support::orvex_wstring(u"InvalidCatalogFuncID"));
}

}  // namespace

void Statement::CheckCatalogArguments(int32_t catalogFunctionId, const Arguments& arguments,
                                      bool metadataId) {
    CatalogChecks check(*this, arguments, metadataId);
    switch (catalogFunctionId) {
    case CATALOG_TABLES:
    case CATALOG_TABLES_CATALOGS:
    case CATALOG_TABLES_SCHEMAS:
    case CATALOG_TABLES_TABLE_TYPES:
    case CATALOG_TABLE_PRIVILEGES:
        check.ThreeNames(0, true);
        check.ThreeLengths(0);
        return;
    case CATALOG_COLUMNS:
        check.ThreeNames(0, true);
        if (metadataId) {
            check.NullColumn(3);
        }
        check.ThreeLengths(0);
        check.ColumnLength(3);
        return;
    case CATALOG_COLUMN_PRIVILEGES:
        check.ThreeNames(0, false);
        check.NullColumn(3);
        check.ThreeLengths(0);
        check.ColumnLength(3);
        return;
    case CATALOG_FOREIGN_KEYS:
        check.NullCatalog(0);
        check.NullSchema(1);
        if (metadataId) {
            check.NullTable(2);
            check.NullTable(5);
        } else {
            check.NullTables(2, 5);
        }
        check.ThreeLengths(0);
        check.NullCatalog(3);
        check.NullSchema(4);
        check.ThreeLengths(3);
        return;
    case CATALOG_PRIMARY_KEYS:
    case CATALOG_STATISTICS:
        check.ThreeNames(0, false);
        check.ThreeLengths(0);
        return;
    case CATALOG_SPECIAL_COLUMNS:
        check.ThreeNames(1, false);
        check.ThreeLengths(1);
        return;
    case CATALOG_PROCEDURES:
    case CATALOG_PROCEDURE_COLUMNS:
        check.NullCatalog(0);
        check.NullSchema(1);
        check.NullProcedure(2);
        if (catalogFunctionId == CATALOG_PROCEDURE_COLUMNS) {
            check.NullColumn(3);
        }
        check.CatalogLength(0);
        check.SchemaLength(1);
        check.ProcedureLength(2);
        if (catalogFunctionId == CATALOG_PROCEDURE_COLUMNS) {
            check.ColumnLength(3);
        }
        return;
    case CATALOG_TYPE_INFO:
        return;
    default:
        FailUnknownFunction();
    }
}

void Statement::CheckCatalogFeatureSupport(int32_t catalogFunctionId, const Arguments& arguments) {
    CatalogChecks check(*this, arguments, false);
    switch (catalogFunctionId) {
    case CATALOG_TYPE_INFO:
        break;
    case CATALOG_FOREIGN_KEYS:
        check.CatalogSupport(0);
        check.SchemaSupport(1);
        check.CatalogSupport(3);
        check.SchemaSupport(4);
        break;
    case CATALOG_SPECIAL_COLUMNS:
        check.CatalogSupport(1);
        check.SchemaSupport(2);
        break;
    default:
        if (catalogFunctionId < CATALOG_TABLES || catalogFunctionId > CATALOG_TYPE_INFO) {
            FailUnknownFunction();
        }
        check.CatalogSupport(0);
        check.SchemaSupport(1);
        break;
    }
    StatementAttributes& attributes = GetAttributes();
    if (attributes.GetAttributeData(SQL_ATTR_USE_BOOKMARKS).GetUIntNativeValue() == SQL_UB_VARIABLE &&
        attributes.GetAttributeData(SQL_ATTR_CURSOR_TYPE).GetUIntNativeValue() == SQL_CURSOR_FORWARD_ONLY) {
        Fail(kStatementCatalogFunctionsNotImplemented, u"BookmarkNotSupportedForCursorType");
    }
}

}  // namespace Orvex::ODBC
