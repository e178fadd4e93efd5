#include "Driver/DataEngine/SOTempTableMetadataCache.h"

#include "DSI/DSIResultSetColumns.h"
#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kTempTableCacheNamespace = "Orvex::SparkODBC";
constexpr const char* kTempTableCacheClass = "SOTempTableMetadataCache";
constexpr int32_t kTempTableCacheComponentId = 100;
constexpr Support::DiagState kTempTableCacheNotFoundState = static_cast<Support::DiagState>(57);  // 42S02

}  // namespace

SOTempTableMetadataCache::SOTempTableMetadataCache(SOHiveClient& client, const SOConnectionSettings& settings,
                                                   Support::ILogger* log, SOTemporaryTableManager& manager)
    : SOMetadataCache(client, settings, log), m_manager(manager) {}

SOTempTableMetadataCache::~SOTempTableMetadataCache() {
    GetLog()->LogFunctionEntrance(kTempTableCacheNamespace, kTempTableCacheClass,
                                  "~SOTempTableMetadataCache");
}

void SOTempTableMetadataCache::AddTable(const std::string& schema, const std::string& table) {
    GetLog()->LogFunctionEntrance(kTempTableCacheNamespace, kTempTableCacheClass, "AddTable");
    if (!IsTempTableName(table)) {
        SOMetadataCache::AddTable(schema, table);
    }
}

void SOTempTableMetadataCache::ConverToBackendTableName(const std::string& schema, std::string& io_table) {
    GetLog()->LogFunctionEntrance(kTempTableCacheNamespace, kTempTableCacheClass, "ConverToBackendTableName");
    if (IsTempTableName(io_table)) {
        io_table = m_manager.GetLockedBackendTemporaryTable(schema, io_table)->GetBackendTableName();
    }
}

void SOTempTableMetadataCache::GetTables(const std::string& schema, std::vector<std::string>& out_tables) {
    GetLog()->LogFunctionEntrance(kTempTableCacheNamespace, kTempTableCacheClass, "GetTables");
    SOMetadataCache::GetTables(schema, out_tables);
    m_manager.AppendTempTablesOdbcNames(schema, out_tables);
}

void SOTempTableMetadataCache::GetColumnsMetadataFromBackend(const std::string& catalog,
                                                             const std::string& schema,
                                                             const std::string& table,
                                                             DSI::DSIResultSetColumns& out_columns) {
    GetLog()->LogFunctionEntrance(kTempTableCacheNamespace, kTempTableCacheClass,
                                  "GetColumnsMetadataFromBackend");
    if (!IsTempTableName(table)) {
        SOMetadataCache::GetColumnsMetadataFromBackend(catalog, schema, table, out_columns);
        return;
    }
    {
        SOLockedHiveTemporaryTable handle = m_manager.GetLockedBackendTemporaryTable(schema, table);
        SOMetadataCache::GetColumnsMetadataFromBackend(catalog, schema, handle->GetBackendTableName(),
                                                       out_columns);
    }
    if (out_columns.GetColumnCount() == 0) {
        // The server lost the backend table (its session ended): the name must not stay listed.
        m_manager.DropTable(schema, table, GetClient());
        throw Support::ErrorException(kTempTableCacheNotFoundState, kTempTableCacheComponentId,
                                      u"QuarnTempTableNoLongerExistError",
                                      {Support::orvex_wstring(catalog + "." + schema + "." + table)});
    }
}

void SOTempTableMetadataCache::GetTablesFromBackend(const std::string& schema, SchemaEntry& io_entry) {
    GetLog()->LogFunctionEntrance(kTempTableCacheNamespace, kTempTableCacheClass, "GetTablesFromBackend");
    SOMetadataCache::GetTablesFromBackend(schema, io_entry);
    m_manager.FilterTempTables(schema, io_entry.tables);
}

}  // namespace Orvex::SparkODBC
