#include "Driver/DataEngine/SOMetadataCache.h"

#include <algorithm>
#include <utility>

#include "DSI/DSIResultSetColumns.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Support/EncodingType.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kMetadataCacheNamespace = "Orvex::SparkODBC";
constexpr const char* kMetadataCacheClass = "SOMetadataCache";

}  // namespace

SOMetadataCache::SOMetadataCache(SOHiveClient& client, const SOConnectionSettings& settings,
                                 Support::ILogger* log)
    : m_client(client), m_settings(settings), m_log(log) {}

SOMetadataCache::~SOMetadataCache() {
    m_log->LogFunctionEntrance(kMetadataCacheNamespace, kMetadataCacheClass, "~SOMetadataCache");
}

void SOMetadataCache::AddTable(const std::string& schema, const std::string& table) {
    m_log->LogFunctionEntrance(kMetadataCacheNamespace, kMetadataCacheClass, "AddTable");
    SchemaEntry& entry = GetSortedTableList(schema);
    if (std::binary_search(entry.tables.begin(), entry.tables.end(), table)) {
        return;
    }
    entry.tables.insert(std::upper_bound(entry.tables.begin(), entry.tables.end(), table), table);
}

void SOMetadataCache::ConverToBackendTableName(const std::string& /*schema*/, std::string& /*io_table*/) {
    m_log->LogFunctionEntrance(kMetadataCacheNamespace, kMetadataCacheClass, "ConverToBackendTableName");
}

void SOMetadataCache::GetTables(const std::string& schema, std::vector<std::string>& out_tables) {
    m_log->LogFunctionEntrance(kMetadataCacheNamespace, kMetadataCacheClass, "GetTables");
    out_tables = GetSortedTableList(schema).tables;
}

void SOMetadataCache::GetColumnsMetadataFromBackend(const std::string& catalog, const std::string& schema,
                                                    const std::string& table,
                                                    DSI::DSIResultSetColumns& out_columns) {
    m_log->LogFunctionEntrance(kMetadataCacheNamespace, kMetadataCacheClass, "GetColumnsMetadataFromBackend");
    m_client.GetTableSchema(out_columns, catalog, schema, table);
}

void SOMetadataCache::GetTablesFromBackend(const std::string& schema, SchemaEntry& io_entry) {
    m_log->LogFunctionEntrance(kMetadataCacheNamespace, kMetadataCacheClass, "GetTablesFromBackend");
    m_client.GetTableNames(io_entry.tables, schema);
}

const std::vector<std::string>& SOMetadataCache::GetSchemas() {
    if (m_schemasLoaded) {
        return m_schemaNames;
    }
    std::vector<std::string> names;
    m_client.GetSchemaNames(names);
    if (m_settings.m_showSystemTable) {
        names.emplace_back(SYSTEM_TABLE_NAME);
        SchemaEntry& system = GetTablesMetaCache(SYSTEM_TABLE_NAME);
        system.tables.assign(1, SYSTEM_TABLE_NAME);
        system.sorted = true;
    }
    m_schemaNames = std::move(names);
    m_schemasLoaded = true;
    return m_schemaNames;
}

const std::vector<Support::orvex_wstring>& SOMetadataCache::GetSchemasW() {
    if (m_wideSchemaNames.empty()) {
        // The server's names are UTF-8 whatever the application's narrow encoding is.
        for (const std::string& name : GetSchemas()) {
            m_wideSchemaNames.emplace_back(name.data(), static_cast<int32_t>(name.size()), Support::ENC_UTF8);
        }
    }
    return m_wideSchemaNames;
}

SOMetadataCache::SchemaEntry& SOMetadataCache::GetTablesMetaCache(const std::string& schema) {
    Support::AutoPtr<SchemaEntry>& entry = m_schemas[schema];
    if (!entry) {
        entry.reset(new SchemaEntry());
    }
    return *entry;
}

SOMetadataCache::SchemaEntry& SOMetadataCache::GetSortedTableList(const std::string& schema) {
    SchemaEntry& entry = GetTablesMetaCache(schema);
    if (!entry.sorted) {
        // Loaded aside, so that a failed call leaves the entry as it was.
        SchemaEntry loaded;
        GetTablesFromBackend(schema, loaded);
        std::sort(loaded.tables.begin(), loaded.tables.end());
        entry.tables = std::move(loaded.tables);
        entry.sorted = true;
    }
    return entry;
}

DSI::DSIResultSetColumns& SOMetadataCache::GetTableColumns(const std::string& catalog,
                                                           const std::string& schema,
                                                           const std::string& table) {
    SchemaEntry& entry = GetTablesMetaCache(schema);
    auto found = entry.columns.find(table);
    if (found != entry.columns.end()) {
        return *found->second;
    }
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    GetColumnsMetadataFromBackend(catalog, schema, table, *columns);
    DSI::DSIResultSetColumns& stored = *columns;
    entry.columns.emplace(table, std::move(columns));
    return stored;
}

const std::vector<std::string>& SOMetadataCache::GetFunctions() {
    return m_client.GetFunctions();
}

bool SOMetadataCache::HasProcedure(const std::string& name) {
    const std::vector<std::string>& functions = GetFunctions();
    return std::binary_search(functions.begin(), functions.end(), name);
}

}  // namespace Orvex::SparkODBC
