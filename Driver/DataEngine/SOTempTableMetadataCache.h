// SOTempTableMetadataCache: the metadata cache of a connection with driver-side temporary tables: it
// lists the "#" tables with the server's, hides every backend table of a temporary table, and turns
// "#" names into the backend names the server knows.
#pragma once

#include "Driver/DataEngine/SOMetadataCache.h"

namespace Orvex::SparkODBC {

class SOTemporaryTableManager;

class SOTempTableMetadataCache : public SOMetadataCache {
public:
    // A temporary-table name: not empty, "#" first.
    static bool IsTempTableName(const std::string& name) { return !name.empty() && name[0] == '#'; }

    // Everything is borrowed and must outlive the cache.
    SOTempTableMetadataCache(SOHiveClient& client, const SOConnectionSettings& settings,
                             Support::ILogger* log, SOTemporaryTableManager& manager);
    ~SOTempTableMetadataCache() override;

    void AddTable(const std::string& schema, const std::string& table) override;
    // Throws "TempTableNotExistError" (42S02) for a "#" name without a table.
    void ConverToBackendTableName(const std::string& schema, std::string& io_table) override;
    void GetTables(const std::string& schema, std::vector<std::string>& out_tables) override;
    // A "#" table whose backend table has no column any more is dropped, and
    // "QuarnTempTableNoLongerExistError" (42S02) thrown.
    void GetColumnsMetadataFromBackend(const std::string& catalog, const std::string& schema,
                                       const std::string& table,
                                       DSI::DSIResultSetColumns& out_columns) override;
    void GetTablesFromBackend(const std::string& schema, SchemaEntry& io_entry) override;

private:
    SOTemporaryTableManager& m_manager;
};

}  // namespace Orvex::SparkODBC
