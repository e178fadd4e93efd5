#include "Driver/DataEngine/SOHiveTemporaryTable.h"

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/DataEngine/HDFSAppendStream.h"
#include "Driver/DataEngine/HDFSFileManager.h"
#include "Driver/DataEngine/SOTable.h"
#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "Driver/SQLizer/LiteralEscapeTable.h"
#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kHiveTempTableNamespace = "Orvex::SparkODBC";
constexpr const char* kHiveTempTableClass = "SOHiveTemporaryTable";
constexpr int32_t kHiveTempTableComponentId = 100;

std::string HiveTempTableQuoted(const std::string& name) {
    std::string quoted = name;
    QuarnUtils::BacktickQuote(quoted);
    return quoted;
}

}  // namespace

SOHiveTemporaryTable::SOHiveTemporaryTable(const std::string& schema, const std::string& odbcName,
                                           SOTemporaryTableManager& manager, HDFSFileManager& hdfsFileManager,
                                           SOHiveClientFactory& clientFactory,
                                           const SOConnectionSettings& settings, Support::ILogger& log)
    : m_schema(schema),
      m_odbcName(odbcName),
      m_clientFactory(clientFactory),
      m_manager(manager),
      m_hdfsFileManager(hdfsFileManager),
      m_settings(settings),
      m_log(log) {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "SOHiveTemporaryTable");
}

SOHiveTemporaryTable::~SOHiveTemporaryTable() {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "~SOHiveTemporaryTable");
    if (m_backendTableExists && !m_settings.IsHiveVersionAtLeast014()) {
        try {
            Support::AutoPtr<SOHiveClient> client;
            m_clientFactory.CreateClient(client, nullptr);
            DropTable(*client);
        } catch (...) {
            m_log.LogWarning(
                kHiveTempTableNamespace, kHiveTempTableClass, "~SOHiveTemporaryTable",
                "No client to drop backend table %s: it stays until another connection expires it.",
                m_backendName.c_str());
        }
    }
    DiscardFile();
}

const std::string& SOHiveTemporaryTable::GetBackendTableName() const {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "GetBackendTableName");
    return m_backendName;
}

uint16_t SOHiveTemporaryTable::GetColumnCount() const {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "GetColumnCount");
    return m_columnCount;
}

const std::string& SOHiveTemporaryTable::GetOdbcName() const {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "GetOdbcName");
    return m_odbcName;
}

uint64_t SOHiveTemporaryTable::GetTempTableExpiryTimestamp() {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "GetTempTableExpiryTimestamp");
    return m_manager.GetHdfsTimestamp() + static_cast<uint64_t>(m_settings.m_tempTableTTL) * 60000;
}

void SOHiveTemporaryTable::GenerateBackendTempTableName() {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "GenerateBackendTempTableName");
    std::string schemaHex;
    std::string nameHex;
    QuarnUtils::BinaryToHex(m_schema, schemaHex);
    QuarnUtils::BinaryToHex(m_odbcName, nameHex);
    if (m_settings.IsHiveVersionAtLeast014()) {
        m_backendName = "TMP_" + m_settings.m_tempTableSessionId + schemaHex + nameHex;
    } else {
        // Older servers have no TEMPORARY tables: the name carries its own expiry, which other
        // connections read back to clean up after one that ended without dropping its tables.
        m_backendName = "orvextemp_" + m_settings.m_tempTableSessionId + "_" +
                        std::to_string(GetTempTableExpiryTimestamp()) + "_" + schemaHex + nameHex;
    }
}

void SOHiveTemporaryTable::GenerateHdfsFilePath() {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "GenerateHdfsFilePath");
    const std::string suffix = "_" + std::to_string(m_fileOrdinal);
    m_hdfsPath = m_settings.m_hdfsTempTableDir;
    if ((m_hdfsPath.empty() || m_hdfsPath.back() != '/') &&
        (m_backendName.empty() || m_backendName[0] != '/')) {
        m_hdfsPath += '/';
    }
    m_hdfsPath += m_backendName + suffix;
    std::string encodedDirectory;
    HDFSFileManager::UrlEncodeHdfsPath(m_settings.m_hdfsTempTableDir, encodedDirectory);
    m_hdfsUrlPath = encodedDirectory;
    if ((m_hdfsUrlPath.empty() || m_hdfsUrlPath.back() != '/') &&
        (m_backendName.empty() || m_backendName[0] != '/')) {
        m_hdfsUrlPath += '/';
    }
    m_hdfsUrlPath += m_backendName + suffix;
}

uint16_t SOHiveTemporaryTable::CreateTable(DSI::IColumns& columns, SOHiveClient& client,
                                           SOMetadataCache& metadataCache) {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "CreateTable");
    GenerateBackendTempTableName();
    SOTable::CreateBackendTable(m_schema, m_backendName, columns, m_settings, client, metadataCache, true,
                                m_settings.IsHiveVersionAtLeast014() ? "TEMPORARY" : nullptr);
    m_columnCount = columns.GetColumnCount();
    m_backendTableExists = true;
    return m_columnCount;
}

void SOHiveTemporaryTable::CreateHDFSFile() {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "CreateHDFSFile");
    if (m_fileExists) {
        return;
    }
    GenerateHdfsFilePath();
    m_hdfsFileManager.CreateHDFSFile(m_hdfsUrlPath);
    ++m_fileOrdinal;
    m_fileExists = true;
}

void SOHiveTemporaryTable::AppendRowText(const std::string& fields) {
    CreateHDFSFile();
    if (m_appendStream == nullptr) {
        m_appendStream = m_hdfsFileManager.OpenHDFSFile(m_hdfsUrlPath);
    }
    m_rowText.clear();
    if (!m_firstRowOfFile) {
        m_rowText += m_settings.m_rowTerminator;
    }
    m_rowText += fields;
    m_appendStream->Append(m_rowText);
    m_firstRowOfFile = false;
}

void SOHiveTemporaryTable::LoadDataToTable(SOHiveClient& client) {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "LoadDataToTable");
    if (!m_fileExists || m_appendStream == nullptr) {
        return;
    }
    m_appendStream->Flush();
    std::string path = m_hdfsPath;
    if (path.empty() || path[0] != '/') {
        path.insert(0, 1, '/');
    }
    // The folder comes from a setting: escaped, it cannot end the path literal early.
    std::string statement = "LOAD DATA INPATH ";
    LiteralEscapeTable::AppendQuoted(path, statement);
    statement += " INTO TABLE " + HiveTempTableQuoted(m_schema) + "." + HiveTempTableQuoted(m_backendName);
    try {
        Support::AutoPtr<SOHiveQueryContext> context =
            client.CreateQueryContext(statement, nullptr, true, nullptr, nullptr);
        client.Execute(*context);
    } catch (const Support::ErrorException& error) {
        const auto& parameters = error.GetMessageParams();
        throw Support::ErrorException(
            Support::DIAG_GENERAL_ERROR, kHiveTempTableComponentId, u"LoadDataIntoTempTableError",
            {Support::orvex_wstring(m_odbcName),
             parameters.size() >= 2 ? parameters[1] : Support::orvex_wstring("No message available")});
    }
    // The server has moved the file into the table: the next row starts a new one.
    m_firstRowOfFile = true;
    m_appendStream.reset();
    m_fileExists = false;
}

void SOHiveTemporaryTable::DropTable(SOHiveClient& client) {
    m_log.LogFunctionEntrance(kHiveTempTableNamespace, kHiveTempTableClass, "DropTable");
    if (m_backendTableExists) {
        try {
            SOTable::DropBackendTable(m_schema, m_backendName, client);
        } catch (...) {
            m_log.LogWarning(kHiveTempTableNamespace, kHiveTempTableClass, "DropTable",
                             "Backend table %s could not be dropped.", m_backendName.c_str());
        }
        m_backendTableExists = false;
    }
    DiscardFile();
}

void SOHiveTemporaryTable::DiscardFile() noexcept {
    if (m_appendStream != nullptr) {
        m_appendStream->Discard();
        m_appendStream.reset();
    }
    if (m_fileExists) {
        try {
            m_hdfsFileManager.Delete(m_hdfsUrlPath, std::string());
        } catch (...) {
            // Left for the user to remove: the file manager acts only as the connection's own user.
            m_log.LogWarning(kHiveTempTableNamespace, kHiveTempTableClass, "DiscardFile",
                             "HDFS file %s could not be deleted and was left.", m_hdfsPath.c_str());
        }
        m_fileExists = false;
    }
}

void SOHiveTemporaryTable::AppendEscapedField(const char* value, size_t length, char fieldTerminator,
                                              std::string& out) {
    for (size_t i = 0; i < length; ++i) {
        const char c = value[i];
        if (c == '\\' || c == fieldTerminator) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
}

}  // namespace Orvex::SparkODBC
