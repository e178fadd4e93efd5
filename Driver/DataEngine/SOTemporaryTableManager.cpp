#include "Driver/DataEngine/SOTemporaryTableManager.h"

#include <algorithm>
#include <charconv>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/DataEngine/HDFSFileManager.h"
#include "Driver/DataEngine/HDFSFileStatus.h"
#include "Driver/DataEngine/SOTable.h"
#include "Support/CriticalSectionLock.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kTempTableManagerNamespace = "Orvex::SparkODBC";
constexpr const char* kTempTableManagerClass = "SOTemporaryTableManager";
constexpr int32_t kTempTableManagerComponentId = 100;
constexpr const char* kTempTablePrefix = "orvextemp_";
constexpr size_t kTempTablePrefixLength = 10;
// The GUID a connection puts into its names: 32 hexadecimal digits.
constexpr size_t kTempTableGuidLength = 32;
constexpr Support::DiagState kTempTableExistsState = static_cast<Support::DiagState>(56);    // 42S01
constexpr Support::DiagState kTempTableNotFoundState = static_cast<Support::DiagState>(57);  // 42S02

bool TempTableNumber(const std::string& text, uint64_t& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

uint64_t TempTableLatestTime(const HDFSFileStatus& status) {
    return static_cast<uint64_t>(std::max<int64_t>({status.accessTime, status.modificationTime, 0}));
}

}  // namespace

SOTemporaryTableManager::SOTemporaryTableManager(const SOConnectionSettings& settings,
                                                 SOHiveClientFactory& clientFactory,
                                                 HDFSFileManager& hdfsFileManager, Support::ILogger& log)
    : m_settings(settings), m_clientFactory(clientFactory), m_hdfsFileManager(hdfsFileManager), m_log(log) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "SOTemporaryTableManager");
    HDFSFileManager::UrlEncodeHdfsPath(m_settings.m_hdfsTempTableDir, m_encodedDirectory);
    m_timestampFilePath = m_encodedDirectory;
    QuarnUtils::AppendWithSeparator(m_timestampFilePath,
                                    kTempTablePrefix + m_settings.m_tempTableSessionId + "_timestamp", '/');
}

SOTemporaryTableManager::~SOTemporaryTableManager() {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "~SOTemporaryTableManager");
    // A table's lock is taken before the registry's everywhere else, so the registry is emptied first
    // and the tables are locked after its lock is left.
    decltype(m_registry) registry;
    {
        Support::CriticalSectionLock lock(m_registrySection);
        registry.swap(m_registry);
    }
    for (auto& [schema, entry] : registry) {
        for (auto& [name, slot] : entry.tables) {
            SOLockedHiveTemporaryTable handle(*slot);
            handle.Slot().table.reset();
        }
    }
    DropExpiredTempTables();
    DeleteExpiredHdfsFiles();
    if (m_timestampFileCreated) {
        try {
            m_hdfsFileManager.Delete(m_timestampFilePath, std::string());
        } catch (...) {
            m_log.LogWarning(kTempTableManagerNamespace, kTempTableManagerClass, "~SOTemporaryTableManager",
                             "Timestamp file %s could not be deleted.", m_timestampFilePath.c_str());
        }
    }
}

SOTemporaryTableManager::SchemaEntry& SOTemporaryTableManager::GetLockableBackendTemporaryTables(
    const std::string& schema) {
    return m_registry[schema];
}

SOLockableHiveTemporaryTable& SOTemporaryTableManager::GetLockableBackendTempTable(const std::string& schema,
                                                                                   const std::string& name) {
    Support::CriticalSectionLock lock(m_registrySection);
    auto& slot = GetLockableBackendTemporaryTables(schema).tables[name];
    if (slot == nullptr) {
        slot.reset(new SOLockableHiveTemporaryTable());
    }
    return *slot;
}

SOLockedHiveTemporaryTable SOTemporaryTableManager::GetLockedLockableBackendTemporaryTable(
    const std::string& schema, const std::string& name) {
    // The registry lock is left before the table's lock is waited for.
    return SOLockedHiveTemporaryTable(GetLockableBackendTempTable(schema, name));
}

void SOTemporaryTableManager::CreateTable(const std::string& schema, const std::string& name,
                                          DSI::IColumns& columns, SOMetadataCache& metadataCache,
                                          SOHiveClient& client) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "CreateTable");
    SOLockedHiveTemporaryTable handle = GetLockedLockableBackendTemporaryTable(schema, name);
    if (handle.Get() != nullptr) {
        throw Support::ErrorException(kTempTableExistsState, kTempTableManagerComponentId,
                                      u"TempTableAlreadyExistsError",
                                      {Support::orvex_wstring("SPARK." + schema + "." + name)});
    }
    Support::AutoPtr<SOHiveTemporaryTable> table(
        new SOHiveTemporaryTable(schema, name, *this, m_hdfsFileManager, m_clientFactory, m_settings, m_log));
    table->CreateTable(columns, client, metadataCache);
    handle.Slot().table = std::move(table);
    Support::CriticalSectionLock lock(m_registrySection);
    GetLockableBackendTemporaryTables(schema).names.insert(name);
}

void SOTemporaryTableManager::DropTable(const std::string& schema, const std::string& name,
                                        SOHiveClient& client) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "DropTable");
    SOLockedHiveTemporaryTable handle = GetLockedLockableBackendTemporaryTable(schema, name);
    if (handle.Get() == nullptr) {
        return;
    }
    handle->DropTable(client);
    handle.Slot().table.reset();
    Support::CriticalSectionLock lock(m_registrySection);
    GetLockableBackendTemporaryTables(schema).names.erase(name);
}

bool SOTemporaryTableManager::HasTempTable(const std::string& schema, const std::string& name) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "HasTempTable");
    return GetLockedLockableBackendTemporaryTable(schema, name).Get() != nullptr;
}

SOLockedHiveTemporaryTable SOTemporaryTableManager::GetLockedBackendTemporaryTable(const std::string& schema,
                                                                                   const std::string& name) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass,
                              "GetLockedBackendTemporaryTable");
    SOLockedHiveTemporaryTable handle = GetLockedLockableBackendTemporaryTable(schema, name);
    if (handle.Get() == nullptr) {
        throw Support::ErrorException(kTempTableNotFoundState, kTempTableManagerComponentId,
                                      u"TempTableNotExistError",
                                      {Support::orvex_wstring("SPARK." + schema + "." + name)});
    }
    return handle;
}

void SOTemporaryTableManager::AppendTempTablesOdbcNames(const std::string& schema,
                                                        std::vector<std::string>& io_names) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass,
                              "AppendTempTablesOdbcNames");
    Support::CriticalSectionLock lock(m_registrySection);
    const SchemaEntry& entry = GetLockableBackendTemporaryTables(schema);
    io_names.insert(io_names.end(), entry.names.begin(), entry.names.end());
}

uint64_t SOTemporaryTableManager::GetHdfsTimestamp() {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "GetHdfsTimestamp");
    Support::CriticalSectionLock lock(m_timestampSection);
    m_hdfsFileManager.CreateHDFSFile(m_timestampFilePath);
    const HDFSFileStatus status = m_hdfsFileManager.GetHDFSFileStatus(m_timestampFilePath);
    m_timestampFileCreated = true;
    return TempTableLatestTime(status);
}

bool SOTemporaryTableManager::ExtractTempTableGuidAndTimestamp(const std::string& name, std::string& out_guid,
                                                               std::string& out_timestamp) const {
    if (name.compare(0, kTempTablePrefixLength, kTempTablePrefix) != 0) {
        return false;
    }
    const size_t guidEnd = name.find('_', kTempTablePrefixLength);
    const std::string guid = name.substr(kTempTablePrefixLength, guidEnd - kTempTablePrefixLength);
    const size_t guidLength = m_settings.m_tempTableSessionId.empty()
                                  ? kTempTableGuidLength
                                  : m_settings.m_tempTableSessionId.size();
    if (guid.size() != guidLength) {
        return false;
    }
    out_guid = guid;
    out_timestamp.clear();
    if (guidEnd != std::string::npos) {
        const size_t timestampEnd = name.find('_', guidEnd + 1);
        out_timestamp = name.substr(
            guidEnd + 1, timestampEnd == std::string::npos ? std::string::npos : timestampEnd - guidEnd - 1);
    }
    return true;
}

void SOTemporaryTableManager::FilterTempTables(const std::string& schema,
                                               std::vector<std::string>& io_names) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "FilterTempTables");
    if (schema == m_settings.m_schema) {
        m_initialSchemaScanned = true;
    }
    Support::CriticalSectionLock lock(m_expirySection);
    std::string guid;
    std::string timestamp;
    auto kept = std::remove_if(io_names.begin(), io_names.end(), [&](const std::string& name) {
        if (!ExtractTempTableGuidAndTimestamp(name, guid, timestamp)) {
            return false;
        }
        uint64_t expiry = 0;
        if (!guid.empty() && guid != m_settings.m_tempTableSessionId && TempTableNumber(timestamp, expiry)) {
            m_expiryList[schema].emplace(name, expiry);
        }
        return true;
    });
    io_names.erase(kept, io_names.end());
}

bool SOTemporaryTableManager::IsOwnerAlive(const std::string& guid, uint64_t now) {
    std::string encodedName;
    HDFSFileManager::UrlEncodeHdfsPath(kTempTablePrefix + guid + "_timestamp", encodedName);
    std::string path = m_encodedDirectory;
    QuarnUtils::AppendWithSeparator(path, encodedName, '/');
    try {
        return now < TempTableLatestTime(m_hdfsFileManager.GetHDFSFileStatus(path)) + OWNER_SILENCE_LIMIT;
    } catch (...) {
        return false;
    }
}

void SOTemporaryTableManager::DropExpiredTempTables() {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "DropExpiredTempTables");
    if (m_settings.IsHiveVersionAtLeast014()) {
        return;
    }
    try {
        Support::AutoPtr<SOHiveClient> client;
        m_clientFactory.CreateClient(client, nullptr);
        if (!m_initialSchemaScanned) {
            try {
                std::vector<std::string> names;
                client->GetTableNames(names, m_settings.m_schema);
                FilterTempTables(m_settings.m_schema, names);
            } catch (...) {
                // The initial schema stays unscanned; the schemas listed earlier are still cleaned.
            }
        }
        const uint64_t now = GetHdfsTimestamp();
        Support::CriticalSectionLock lock(m_expirySection);
        std::map<std::string, bool> aliveOwners;
        std::string guid;
        std::string timestamp;
        for (auto& [schema, tables] : m_expiryList) {
            for (auto it = tables.begin(); it != tables.end();) {
                ExtractTempTableGuidAndTimestamp(it->first, guid, timestamp);
                // A fixed expiry would drop the tables of a connection still in use once the TTL
                // passed; its fresh timestamp file says it is.
                auto alive = aliveOwners.find(guid);
                if (alive == aliveOwners.end()) {
                    alive = aliveOwners.emplace(guid, IsOwnerAlive(guid, now)).first;
                }
                if (it->second >= now || alive->second) {
                    ++it;
                    continue;
                }
                try {
                    SOTable::DropBackendTable(schema, it->first, *client);
                    it = tables.erase(it);
                } catch (...) {
                    ++it;
                }
            }
        }
    } catch (...) {
        m_log.LogWarning(kTempTableManagerNamespace, kTempTableManagerClass, "DropExpiredTempTables",
                         "Expired temporary tables of other connections were not dropped.");
    }
}

void SOTemporaryTableManager::DeleteExpiredHdfsFiles() {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "DeleteExpiredHdfsFiles");
    if (m_settings.IsHiveVersionAtLeast014()) {
        return;
    }
    try {
        const uint64_t now = GetHdfsTimestamp();
        for (const HDFSFileStatus& status :
             m_hdfsFileManager.GetStatusOfFilesInDirectory(m_encodedDirectory)) {
            try {
                DeleteExpiredHdfsFile(status, now);
            } catch (...) {
                m_log.LogWarning(kTempTableManagerNamespace, kTempTableManagerClass, "DeleteExpiredHdfsFiles",
                                 "Expired HDFS file %s could not be deleted and was left.",
                                 status.pathSuffix.c_str());
            }
        }
    } catch (...) {
        m_log.LogWarning(kTempTableManagerNamespace, kTempTableManagerClass, "DeleteExpiredHdfsFiles",
                         "Expired HDFS files of other connections were not deleted.");
    }
}

void SOTemporaryTableManager::DeleteExpiredHdfsFile(const HDFSFileStatus& status, uint64_t now) {
    m_log.LogFunctionEntrance(kTempTableManagerNamespace, kTempTableManagerClass, "DeleteExpiredHdfsFile");
    std::string guid;
    std::string timestamp;
    // A name with "/" is no file of this directory: deleting it could reach beyond it.
    if (status.pathSuffix.find('/') != std::string::npos ||
        !ExtractTempTableGuidAndTimestamp(status.pathSuffix, guid, timestamp) || guid.empty() ||
        timestamp.empty() || guid == m_settings.m_tempTableSessionId) {
        return;
    }
    uint64_t expiry = 0;
    if (TempTableNumber(timestamp, expiry)) {
        if (now < expiry || IsOwnerAlive(guid, now)) {
            return;
        }
    } else if (timestamp != "timestamp" || now < TempTableLatestTime(status) + OWNER_SILENCE_LIMIT) {
        return;
    }
    std::string encodedName;
    HDFSFileManager::UrlEncodeHdfsPath(status.pathSuffix, encodedName);
    std::string path = m_encodedDirectory;
    QuarnUtils::AppendWithSeparator(path, encodedName, '/');
    // As the connection's own user, never as the file's owner: HDFS decides whether this user may.
    m_hdfsFileManager.Delete(path, std::string());
}

}  // namespace Orvex::SparkODBC
