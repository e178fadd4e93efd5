// SOMetadataCache: what the server told one statement about its schemas, tables, columns and functions,
// so that catalog calls and the SQL engine's table lookups ask the server once per schema or table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class DSIResultSetColumns;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

class SOHiveClient;
struct SOConnectionSettings;

// Names are UTF-8 and compared byte by byte, so letter case matters. Nothing expires: a statement
// sees the tables that existed when it first asked. A failed server call leaves the cache as it was.
class SOMetadataCache {
public:
    struct SchemaEntry {
        std::vector<std::string> tables;
        // The list is complete and sorted.
        bool sorted = false;
        std::map<std::string, Support::AutoPtr<DSI::DSIResultSetColumns>> columns;
    };

    // The schema and the table that present the server's environment; listed with ShowSystemTable on.
    static constexpr const char* SYSTEM_TABLE_NAME = "spark_system";

    // Everything is borrowed and must outlive the cache.
    SOMetadataCache(SOHiveClient& client, const SOConnectionSettings& settings, Support::ILogger* log);
    virtual ~SOMetadataCache();

    SOMetadataCache(const SOMetadataCache&) = delete;
    SOMetadataCache& operator=(const SOMetadataCache&) = delete;

    // The operations a cache with driver-side temporary tables overrides.
    virtual void AddTable(const std::string& schema, const std::string& table);
    // The name the server knows the table by; here the name itself.
    virtual void ConverToBackendTableName(const std::string& schema, std::string& io_table);
    virtual void GetTables(const std::string& schema, std::vector<std::string>& out_tables);
    virtual void GetColumnsMetadataFromBackend(const std::string& catalog, const std::string& schema,
                                               const std::string& table,
                                               DSI::DSIResultSetColumns& out_columns);
    virtual void GetTablesFromBackend(const std::string& schema, SchemaEntry& io_entry);

    // In the server's order, with "spark_system" last when ShowSystemTable is on.
    const std::vector<std::string>& GetSchemas();
    const std::vector<Support::orvex_wstring>& GetSchemasW();
    // Created empty (unsorted, no tables, no columns) when new.
    SchemaEntry& GetTablesMetaCache(const std::string& schema);
    SchemaEntry& GetSortedTableList(const std::string& schema);
    // Owned by the cache; an empty collection when the server knows no column of the table.
    DSI::DSIResultSetColumns& GetTableColumns(const std::string& catalog, const std::string& schema,
                                              const std::string& table);
    // Sorted by byte.
    const std::vector<std::string>& GetFunctions();
    // Exact name, letter case included.
    bool HasProcedure(const std::string& name);

    SOHiveClient& GetClient() const { return m_client; }
    const SOConnectionSettings& GetSettings() const { return m_settings; }
    Support::ILogger* GetLog() const { return m_log; }

private:
    SOHiveClient& m_client;
    std::vector<std::string> m_schemaNames;
    bool m_schemasLoaded = false;
    std::vector<Support::orvex_wstring> m_wideSchemaNames;
    std::map<std::string, Support::AutoPtr<SchemaEntry>> m_schemas;
    const SOConnectionSettings& m_settings;
    Support::ILogger* m_log;
};

}  // namespace Orvex::SparkODBC
