// SOTemporaryTableManager: the connection's registry of driver-side temporary tables, by schema and
// name; it also removes what other connections left behind on servers without TEMPORARY tables.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Driver/DataEngine/SOLockableHiveTemporaryTable.h"
#include "Driver/DataEngine/SOLockedHiveTemporaryTable.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

class HDFSFileManager;
class SOHiveClient;
class SOHiveClientFactory;
class SOMetadataCache;
struct HDFSFileStatus;
struct SOConnectionSettings;

// Lock order: a table's own lock first, the registry lock inside it; the registry lock is never held
// while waiting for a table's lock, except by the destructor, which runs when no statement is active.
class SOTemporaryTableManager {
public:
    // A connection silent this long (milliseconds) no longer protects its tables from expiry.
    static constexpr uint64_t OWNER_SILENCE_LIMIT = 300000;

    // Everything is borrowed and must outlive the manager.
    SOTemporaryTableManager(const SOConnectionSettings& settings, SOHiveClientFactory& clientFactory,
                            HDFSFileManager& hdfsFileManager, Support::ILogger& log);
    // Never throws: drops the tables, cleans up after other connections (below Hive 0.14) and deletes
    // the connection's timestamp file.
    ~SOTemporaryTableManager();
    SOTemporaryTableManager(const SOTemporaryTableManager&) = delete;
    SOTemporaryTableManager& operator=(const SOTemporaryTableManager&) = delete;

    // Throws "TempTableAlreadyExistsError" (42S01) for a name in use; errors of the server and of
    // WebHDFS pass unchanged, and leave no table.
    void CreateTable(const std::string& schema, const std::string& name, DSI::IColumns& columns,
                     SOMetadataCache& metadataCache, SOHiveClient& client);
    // A name without a table is no error.
    void DropTable(const std::string& schema, const std::string& name, SOHiveClient& client);
    bool HasTempTable(const std::string& schema, const std::string& name);
    // Holds the table locked; throws "TempTableNotExistError" (42S02) when there is none.
    SOLockedHiveTemporaryTable GetLockedBackendTemporaryTable(const std::string& schema,
                                                              const std::string& name);
    // Appends the schema's temporary-table names in sorted order.
    void AppendTempTablesOdbcNames(const std::string& schema, std::vector<std::string>& io_names);

    // The HDFS server's clock in milliseconds, read by rewriting the connection's timestamp file,
    // which also tells other connections that this one is alive.
    uint64_t GetHdfsTimestamp();
    // For "orvextemp_<GUID>_<timestamp>..." with a GUID as long as this connection's: the GUID and
    // timestamp parts; false for any other name.
    bool ExtractTempTableGuidAndTimestamp(const std::string& name, std::string& out_guid,
                                          std::string& out_timestamp) const;
    // Removes every backend table of a driver connection from a server table list, and remembers
    // those of other connections for expiry.
    void FilterTempTables(const std::string& schema, std::vector<std::string>& io_names);
    // Below Hive 0.14 only; never throw.
    void DropExpiredTempTables();
    void DeleteExpiredHdfsFiles();
    void DeleteExpiredHdfsFile(const HDFSFileStatus& status, uint64_t now);

    const std::string& GetTimestampFilePath() const { return m_timestampFilePath; }

private:
    struct SchemaEntry {
        std::set<std::string> names;
        std::map<std::string, Support::AutoPtr<SOLockableHiveTemporaryTable>> tables;
    };

    SchemaEntry& GetLockableBackendTemporaryTables(const std::string& schema);
    SOLockableHiveTemporaryTable& GetLockableBackendTempTable(const std::string& schema,
                                                              const std::string& name);
    SOLockedHiveTemporaryTable GetLockedLockableBackendTemporaryTable(const std::string& schema,
                                                                      const std::string& name);
    // Whether the connection with this GUID rewrote its timestamp file within the silence limit.
    bool IsOwnerAlive(const std::string& guid, uint64_t now);

    std::map<std::string, SchemaEntry> m_registry;
    std::map<std::string, std::map<std::string, uint64_t>> m_expiryList;
    const SOConnectionSettings& m_settings;
    SOHiveClientFactory& m_clientFactory;
    HDFSFileManager& m_hdfsFileManager;
    Support::ILogger& m_log;
    std::string m_encodedDirectory;
    std::string m_timestampFilePath;
    Support::CriticalSection m_registrySection;
    Support::CriticalSection m_timestampSection;
    Support::CriticalSection m_expirySection;
    bool m_timestampFileCreated = false;
    bool m_initialSchemaScanned = false;
};

}  // namespace Orvex::SparkODBC
