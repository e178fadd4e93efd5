#include "Driver/Core/SOConnection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>

#include <openssl/rand.h>

#include <boost/regex.hpp>

#include "DSI/DSIException.h"
#include "DSI/DSIFileLogger.h"
#include "DSI/DSIMessageSource.h"
#include "DSI/IDataEngine.h"
#include "DSI/IEnvironment.h"
#include "DSI/IQueryExecutor.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOCallTimeout.h"
#include "Driver/Core/SOConnEstablishThread.h"
#include "Driver/Core/SOConnSettingReader.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOServerEnvironment.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/HDFSFileManager.h"
#include "Driver/DataEngine/SOQueryExecutor.h"
#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSetupDialogProcess.h"
#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/AsciiCase.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SparkODBC {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr const char* kSOConnectionNamespace = "Orvex::SparkODBC";
constexpr const char* kSOConnectionClass = "SOConnection";
constexpr int32_t SO_CONNECTION_DRIVER_COMPONENT_ID = 100;
// IM008, dialog failed.
constexpr Support::DiagState kSOConnectionDialogFailed = static_cast<Support::DiagState>(105);

// The one custom property: the driver's version, read through the ODBC layer's custom attribute.
constexpr int32_t kSOConnectionDriverVersionProperty = 30000;
constexpr const char16_t* kDriverVersion = u"1.0.9.1009";

constexpr int32_t kDbmsVersionProperty = 42;
// The application's SQL_ATTR_CONNECTION_TIMEOUT and SQL_ATTR_LOGIN_TIMEOUT, in seconds.
constexpr int32_t kConnectionTimeoutProperty = 21;
constexpr int32_t kLoginTimeoutProperty = 23;
// 01S02, in the ODBC layer's message file.
constexpr auto kOptionValueChanged = static_cast<Support::DiagState>(9);

enum class Width { Text, U16, I16, U32, I32, UNative };

struct PropertyValue {
    int32_t key;
    Width width;
    uint32_t number;
    const char16_t* text;
};

// What the ODBC layer answers SQLGetInfo and several connection attributes with; the conversion
// properties (106 to 130) follow the server's capabilities and are set after connecting.
constexpr PropertyValue kProperties[] = {
    {1, Width::Text, 0, u"N"},           {2, Width::Text, 0, u"Y"},
    {3, Width::U16, 0, nullptr},         {4, Width::U32, 127, nullptr},
    {5, Width::U32, 0, nullptr},         {6, Width::U32, 0, nullptr},
    {7, Width::U32, 0, nullptr},         {8, Width::U16, 1, nullptr},
    {9, Width::Text, 0, u"Y"},           {10, Width::Text, 0, u"."},
    {12, Width::U32, 1, nullptr},        {13, Width::Text, 0, u""},
    {14, Width::Text, 0, u"Y"},          {15, Width::U16, 0, nullptr},
    {17, Width::I32, 1, nullptr},        {18, Width::U32, 1, nullptr},
    {19, Width::U32, 1, nullptr},        {20, Width::U32, 0, nullptr},
    {21, Width::U32, 0, nullptr},        {22, Width::Text, 0, u"SPARK"},
    {23, Width::U32, 0, nullptr},        {24, Width::U32, 1024, nullptr},
    {25, Width::UNative, 0, nullptr},    {26, Width::U32, 0, nullptr},
    {27, Width::U32, 1, nullptr},        {28, Width::U16, 2, nullptr},
    {29, Width::U32, 0, nullptr},        {30, Width::U32, 0, nullptr},
    {31, Width::U32, 0, nullptr},        {32, Width::U32, 0, nullptr},
    {33, Width::U32, 0, nullptr},        {34, Width::U32, 1, nullptr},
    {35, Width::U32, 0, nullptr},        {36, Width::U32, 0, nullptr},
    {37, Width::U16, 1, nullptr},        {38, Width::U16, 1, nullptr},
    {39, Width::UNative, 0, nullptr},    {41, Width::Text, 0, u"Spark SQL"},
    {101, Width::Text, 0, u"Spark SQL"}, {42, Width::Text, 0, u"0.8.1"},
    {43, Width::U32, 0, nullptr},        {45, Width::U32, 0, nullptr},
    {46, Width::Text, 0, u"Y"},          {47, Width::U32, 0, nullptr},
    {48, Width::U32, 0, nullptr},        {49, Width::U32, 0, nullptr},
    {50, Width::U32, 0, nullptr},        {51, Width::U32, 0, nullptr},
    {52, Width::U32, 1, nullptr},        {53, Width::U32, 0, nullptr},
    {54, Width::U32, 0, nullptr},        {55, Width::Text, 0, u"Y"},
    {56, Width::U16, 3, nullptr},        {57, Width::U16, 2, nullptr},
    {58, Width::Text, 0, u"`"},          {59, Width::U32, 0, nullptr},
    {60, Width::U32, 1, nullptr},        {61, Width::Text, 0, u"N"},
    {62, Width::Text, 0, u""},           {63, Width::Text, 0, u"Y"},
    {64, Width::U32, 0, nullptr},        {65, Width::U32, 0, nullptr},
    {66, Width::U16, 128, nullptr},      {67, Width::U32, 0, nullptr},
    {68, Width::U16, 128, nullptr},      {69, Width::U16, 0, nullptr},
    {70, Width::U16, 0, nullptr},        {71, Width::U16, 0, nullptr},
    {72, Width::U16, 0, nullptr},        {73, Width::U16, 0, nullptr},
    {74, Width::U16, 0, nullptr},        {76, Width::U16, 128, nullptr},
    {77, Width::U32, 0, nullptr},        {78, Width::U16, 0, nullptr},
    {79, Width::U32, 0, nullptr},        {80, Width::Text, 0, u"N"},
    {82, Width::U32, 0, nullptr},        {83, Width::U16, 128, nullptr},
    {84, Width::U16, 0, nullptr},        {85, Width::U16, 0, nullptr},
    {86, Width::Text, 0, u"N"},          {87, Width::Text, 0, u"N"},
    {88, Width::U16, 0, nullptr},        {89, Width::U16, 1, nullptr},
    {90, Width::U32, 8386415, nullptr},  {91, Width::I16, 1, nullptr},
    {92, Width::U32, 7, nullptr},        {93, Width::Text, 0, u"Y"},
    {94, Width::Text, 0, u"Y"},          {95, Width::U32, 0, nullptr},
    {98, Width::U16, 2, nullptr},        {99, Width::Text, 0, u"schema"},
    {100, Width::U32, 5, nullptr},       {81, Width::U16, 128, nullptr},
    {102, Width::Text, 0, u""},          {103, Width::U32, 1, nullptr},
    {104, Width::U32, 277753, nullptr},  {105, Width::U32, 0, nullptr},
    {131, Width::U32, 0, nullptr},       {132, Width::Text, 0, u"table"},
    {133, Width::U32, 0, nullptr},       {134, Width::U32, 0, nullptr},
    {135, Width::U32, 0, nullptr},       {136, Width::U16, 0, nullptr},
    {137, Width::U32, 0, nullptr},       {138, Width::U32, 2, nullptr},
    {139, Width::Text, 0, u""},          {140, Width::U32, 0, nullptr},
    {141, Width::U32, 0, nullptr},       {142, Width::U32, 0, nullptr},
    {143, Width::U32, 0, nullptr},       {144, Width::U32, 0, nullptr},
    {145, Width::U32, 0, nullptr},       {146, Width::U32, 0, nullptr},
    {147, Width::U32, 0, nullptr},       {148, Width::U32, 0, nullptr},
    {149, Width::U32, 0, nullptr},       {150, Width::Text, 0, u"N"},
    {151, Width::Text, 0, u"\\"},        {152, Width::U32, 0, nullptr},
    {153, Width::U32, 0, nullptr},       {154, Width::U32, 0, nullptr},
    {155, Width::U32, 0, nullptr},       {156, Width::U32, 0, nullptr},
    {157, Width::U32, 0, nullptr},       {158, Width::U32, 5638, nullptr},
    {159, Width::U32, 0, nullptr},       {160, Width::U32, 346, nullptr},
    {161, Width::U32, 0, nullptr},       {162, Width::U32, 1, nullptr},
    {163, Width::U32, 207, nullptr},
};
static_assert(std::size(kProperties) == 131);

AutoPtr<AttributeData> MakeValue(const PropertyValue& value) {
    switch (value.width) {
    case Width::Text:
        return AttributeData::MakeNewWString(orvex_wstring(value.text));
    case Width::U16:
        return AttributeData::MakeNewUInt16(static_cast<uint16_t>(value.number));
    case Width::I16:
        return AttributeData::MakeNewInt16(static_cast<int16_t>(value.number));
    case Width::U32:
        return AttributeData::MakeNewUInt32(value.number);
    case Width::I32:
        return AttributeData::MakeNewInt32(static_cast<int32_t>(value.number));
    case Width::UNative:
        return AttributeData::MakeNewUIntNative(value.number);
    }
    return AutoPtr<AttributeData>();
}

// SQL_CONVERT_ property numbers by source type.
enum ConvertProperty : int32_t {
    CONVERT_BIGINT = 106,
    CONVERT_BINARY = 107,
    CONVERT_BIT = 108,
    CONVERT_CHAR = 109,
    CONVERT_GUID = 110,
    CONVERT_DATE = 111,
    CONVERT_DECIMAL = 112,
    CONVERT_DOUBLE = 113,
    CONVERT_FLOAT = 114,
    CONVERT_INTEGER = 115,
    CONVERT_INTERVAL_YEAR_MONTH = 116,
    CONVERT_INTERVAL_DAY_TIME = 117,
    CONVERT_LONGVARBINARY = 118,
    CONVERT_LONGVARCHAR = 119,
    CONVERT_NUMERIC = 120,
    CONVERT_REAL = 121,
    CONVERT_SMALLINT = 122,
    CONVERT_TIME = 123,
    CONVERT_TIMESTAMP = 124,
    CONVERT_TINYINT = 125,
    CONVERT_VARBINARY = 126,
    CONVERT_VARCHAR = 127,
    CONVERT_WCHAR = 128,
    CONVERT_WVARCHAR = 130,
};

// SQL_CVT_ bits.
constexpr uint32_t kCvtNumbers = 0x70DE;  // numeric, decimal, integer, small and tiny integer, real,
                                          // double, bit, big integer
constexpr uint32_t kCvtVarChar = 0x100;
constexpr uint32_t kCvtWVarChar = 0x800000;
constexpr uint32_t kCvtTimestampVarBinary = 0x20800;
constexpr uint32_t kCvtDecimal = 0x4;
constexpr uint32_t kCvtDate = 0x8000;
constexpr uint32_t kCvtChar = 0x1;
constexpr uint32_t kCvtWChar = 0x200000;

std::atomic<uint32_t> g_connectionLogCounter{0};

}  // namespace

SOConnection::SOConnection(DSI::IEnvironment* environment, Support::ICredentials* credentials)
    : DSIConnection(environment, true), m_settings(new SOConnectionSettings()), m_credentials(credentials) {
    Support::ILogger* log = GetLog();
    log->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "SOConnection");
    DriverSupport::DSProductHelper::LogProductInfo(*log);
    SetConnectionPropertyValues();
    const AttributeData* odbcVersion = environment->GetProperty(3);
    if (odbcVersion != nullptr && odbcVersion->GetType() == Support::ATTR_INT32) {
        m_settings->m_odbcVersion = odbcVersion->GetInt32Value();
    }
    m_customProperties[kSOConnectionDriverVersionProperty] =
        AttributeData::MakeNewWString(orvex_wstring(kDriverVersion));
}

SOConnection::~SOConnection() {
    try {
        GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "~SOConnection");
        Disconnect();
    } catch (...) {
        // A destructor reports nothing: the owned objects still go below.
    }
}

void SOConnection::Connect(const Support::DSIConnSettingRequestMap& requestSettings) {
    Support::ILogger* log = GetLog();
    log->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "Connect");
    DriverSupport::DSConnectionUtils::LogConnectionSettings(*log, requestSettings);
    // An establishment that timed out earlier may still read the settings: it ends before they are
    // read again.
    CleanUpConnEstablishThread();
    // A record serves one connect: a later one, after a disconnect or a failure, starts from the
    // defaults, so that a key the earlier connect named and this one does not leaves nothing behind.
    // The objects of that connect borrow its record and go first; the environment's ODBC version
    // carries over.
    if (m_settingsRead) {
        ReleaseServerObjects();
        AutoPtr<SOConnectionSettings> fresh(new SOConnectionSettings());
        fresh->m_odbcVersion = m_settings->m_odbcVersion;
        m_settings = std::move(fresh);
    }
    m_settingsRead = true;
    if (&requestSettings != &m_connectionSettings) {
        m_connectionSettings = requestSettings;
    }

    SOConnSettingReader reader(m_connectionSettings, log);
    const SOConnectTimeouts timeouts = reader.ReadForConnect(*m_settings, m_credentials != nullptr);
    GetCurrentDatabaseManager().SetCurrentDatabase(m_settings->m_schema);
    if (m_settings->m_isTempTableEnabled) {
        ReadTempTableSettings(reader);
    }
    int32_t establishTimeout = timeouts.m_connectionTestTimeout;
    if (m_settings->m_connEstablishTimeoutOverride != 0) {
        establishTimeout = m_settings->m_connEstablishTimeoutOverride;
    }
    // The application's login time-out bounds the whole connect as the connection test time-out does,
    // whichever ends first, each with an error of its own.
    bool login = false;
    const uint32_t loginTimeout = GetProperty(kLoginTimeoutProperty)->GetUInt32Value();
    if (loginTimeout > 0 &&
        (establishTimeout <= 0 || loginTimeout < static_cast<uint32_t>(establishTimeout))) {
        establishTimeout = static_cast<int32_t>(std::min<uint32_t>(loginTimeout, INT32_MAX));
        login = true;
    }
    const Support::ErrorException expired =
        login ? Support::ErrorException(Support::SQLState("HYT00"), SO_CONNECTION_DRIVER_COMPONENT_ID,
                                        u"QuarnLoginTimeoutError")
              : Support::ErrorException(Support::SQLState("HYT01"), SO_CONNECTION_DRIVER_COMPONENT_ID,
                                        u"QuarnConnTimeoutError");
    m_settings->m_connectTimeout = std::max(establishTimeout, 0);
    const auto deadline = establishTimeout > 0
                              ? std::chrono::steady_clock::now() + std::chrono::seconds(establishTimeout)
                              : std::chrono::steady_clock::time_point::max();
    // Every call of the connect is a short one, and none waits past the deadline: a call that fails for
    // it, or a step that swallowed such a failure, ends the connect with the time-out's error. A failure
    // of a wait that no deadline ends keeps its own.
    {
        const SOCallTimeout bound(deadline, true);
        try {
            EstablishInternal(deadline, expired);
            SetUpForServer(timeouts);
        } catch (...) {
            if (SOCallTimeout::Expired() &&
                (m_establishThread == nullptr || !m_establishThread->FailedInUnboundedWait())) {
                throw expired;
            }
            throw;
        }
        if (SOCallTimeout::Expired()) {
            throw expired;
        }
    }
    m_isConnected = true;
    LogConnectionSettings(establishTimeout);
}

void SOConnection::SetUpForServer(const SOConnectTimeouts& timeouts) {
    IdentifyServer();
    ParseHiveVersion();
    if (m_settings->m_serverVersion.empty() && m_settings->m_hiveMajorVersion == 0) {
        switch (m_settings->m_hiveMinorVersion) {
        case 9:
            m_settings->m_serverVersion = "0.8";
            break;
        case 11:
            m_settings->m_serverVersion = "0.9";
            break;
        case 12:
            m_settings->m_serverVersion = "1.1";
            break;
        default:
            break;
        }
    }
    SetStringConnectionProperty(kDbmsVersionProperty, m_settings->m_serverVersion);

    const uint16_t hiveMinor = m_settings->m_hiveMinorVersion;
    if (m_settings->m_hiveMajorVersion > 0 || hiveMinor >= 13) {
        m_settings->m_capabilityLevel = 4;
    } else if (hiveMinor == 12) {
        m_settings->m_capabilityLevel = 3;
    } else if (hiveMinor == 11) {
        m_settings->m_capabilityLevel = 2;
    } else if (hiveMinor >= 8) {
        m_settings->m_capabilityLevel = 1;
    } else {
        m_settings->m_capabilityLevel = 0;
    }
    UpdateSQLtoSQLConversionsConnectionProperties();
    EnableDisableAsyncExec(m_connectionSettings);
    if (m_settings->IsHiveVersionAtLeast014()) {
        m_settings->m_isTempTableEnabled = true;
        // Backend names carry the GUID; the server's own TEMPORARY tables need no WebHDFS keys.
        if (m_settings->m_tempTableSessionId.empty()) {
            MakeTempTableSessionId();
        }
    }
    ApplySocketTimeout(timeouts);
}

void SOConnection::SetProperty(int32_t key, AutoPtr<AttributeData> value) {
    if (key == kConnectionTimeoutProperty && value->GetUInt32Value() != 0) {
        value = AttributeData::MakeNewUInt32(0);
        if (Support::IWarningListener* listener = GetWarningListener()) {
            listener->PostWarning(kOptionValueChanged, Support::ODBC_COMPONENT_ID, u"OptAttrValChangedWarn",
                                  -1, -1);
        }
    }
    DSIConnection::SetProperty(key, std::move(value));
}

void SOConnection::Disconnect() {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "Disconnect");
    CleanUpConnEstablishThread();
    // Below Hive 0.14 the temporary-table manager, even one never used, removes on its way out what
    // other connections left behind and their expired files.
    if (m_isConnected && m_settings->m_isTempTableEnabled && !m_settings->IsHiveVersionAtLeast014()) {
        // The clean-up is a courtesy to other connections: the disconnect goes on without it.
        try {
            GetTemporaryTableManager();
        } catch (const Support::ErrorException&) {
        } catch (const std::exception&) {
        }
    }
    ReleaseServerObjects();
    m_isConnected = false;
}

void SOConnection::ReleaseServerObjects() {
    m_temporaryTableManager.reset();
    m_hdfsFileManager.reset();
    // The factory closes the pooled server connections; the database manager goes after it, since
    // the pool borrows it.
    m_clientFactory.reset();
    m_currentDatabaseManager.reset();
}

SOHiveClientFactory& SOConnection::GetClientFactory() {
    if (!m_clientFactory) {
        m_clientFactory.reset(
            new SOHiveClientFactory(*m_settings, GetLog(), this, m_credentials, GetCurrentDatabaseManager(),
                                    dynamic_cast<DSI::DSIMessageSource*>(GetMessageSource())));
    }
    return *m_clientFactory;
}

SOCurrentDatabaseManager& SOConnection::GetCurrentDatabaseManager() {
    if (!m_currentDatabaseManager) {
        m_currentDatabaseManager.reset(new SOCurrentDatabaseManager(GetLog(), *m_settings));
    }
    return *m_currentDatabaseManager;
}

SOTemporaryTableManager& SOConnection::GetTemporaryTableManager() {
    Support::CriticalSectionLock lock(m_tempTableSection);
    if (!m_temporaryTableManager) {
        m_temporaryTableManager.reset(
            new SOTemporaryTableManager(*m_settings, GetClientFactory(), GetHDFSFileManager(), *GetLog()));
    }
    return *m_temporaryTableManager;
}

HDFSFileManager& SOConnection::GetHDFSFileManager() {
    Support::CriticalSectionLock lock(m_tempTableSection);
    if (!m_hdfsFileManager) {
        m_hdfsFileManager.reset(
            new HDFSFileManager(m_settings->m_webHdfsHost + ":" + std::to_string(m_settings->m_webHdfsPort),
                                *m_settings, *GetLog()));
    }
    return *m_hdfsFileManager;
}

void SOConnection::ReadTempTableSettings(const SOConnSettingReader& reader) {
    MakeTempTableSessionId();
    m_settings->m_webHdfsHost = m_settings->m_host;
    reader.ReadStringSetting("WebHDFSHost", m_settings->m_webHdfsHost);
    reader.ReadUInt16Setting("WebHDFSPort", m_settings->m_webHdfsPort);
    reader.ReadStringSetting("HDFSTempTableDir", m_settings->m_hdfsTempTableDir);
    m_settings->m_encodedHdfsTempTableDir.clear();
    HDFSFileManager::UrlEncodeHdfsPath(m_settings->m_hdfsTempTableDir, m_settings->m_encodedHdfsTempTableDir);
    m_settings->m_tempTableDirPath = m_settings->m_encodedHdfsTempTableDir;
    QuarnUtils::AppendWithSeparator(m_settings->m_tempTableDirPath,
                                    "orvextemp_" + m_settings->m_tempTableSessionId + "_timestamp", '/');
    reader.ReadUInt32Setting("TempTableTTL", m_settings->m_tempTableTTL);
    reader.ReadStringSetting("HDFSUser", m_settings->m_hdfsUser);
}

void SOConnection::MakeTempTableSessionId() {
    // A version-4 UUID: its GUID marks this connection's files and backend tables, which the clean-up
    // of other connections must never mistake for theirs.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_CONNECTION_DRIVER_COMPONENT_ID,
                                      u"QuarnTempTableGuidError", {});
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string id;
    QuarnUtils::BinaryToHex(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes), id);
    m_settings->m_tempTableSessionId = id;
    m_settings->m_tempTableSessionIdLength = id.size();
}

void SOConnection::Establish() {
    AutoPtr<SOHiveClient> client;
    GetClientFactory().CreateClient(client, nullptr);
    client->TestConnection();
}

void SOConnection::EstablishInternal(std::chrono::steady_clock::time_point deadline,
                                     const Support::ErrorException& expired) {
    if (deadline == std::chrono::steady_clock::time_point::max()) {
        Establish();
        return;
    }
    m_establishThread.reset(new SOConnEstablishThread(*this, deadline, expired));
    // When the wait throws, the thread stays with the connection, to be joined later: its sockets wait
    // no longer than the deadline, so the join does not outlast it.
    m_establishThread->EstablishAndWait();
    CleanUpConnEstablishThread();
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "CleanUpConnEstablishThread");
}

void SOConnection::CleanUpConnEstablishThread() {
    m_establishThread.reset();
}

void SOConnection::IdentifyServer() {
    bool isSparkSql = false;
    {
        AutoPtr<SOHiveClient> client;
        GetClientFactory().CreateClient(client, nullptr);
        isSparkSql = client->GetServerName() == "Spark SQL";
    }
    {
        AutoPtr<SOHiveClient> client;
        GetClientFactory().CreateClient(client, nullptr);
        m_settings->m_serverVersion = client->GetServerVersion();
    }
    ParseVersionString(m_settings->m_serverVersion, GetLog(), m_settings->m_serverMajorVersion,
                       m_settings->m_serverMinorVersion, &m_settings->m_serverPatchVersion);
    if (m_settings->m_serverMajorVersion == 1 && m_settings->m_serverMinorVersion == 5 &&
        m_settings->m_serverPatchVersion <= 1) {
        m_settings->m_useShortEnvQuery = true;
        m_settings->m_splitEnvRows = false;
    }
    SetConnectionPropertiesUsingServerSysEnvTable(isSparkSql);
    if (!isSparkSql) {
        // The identity is a command line, which may carry secrets: the message names only its first
        // word, the program or class the server runs.
        const std::string& identity = m_settings->m_serverIdentity;
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_CONNECTION_DRIVER_COMPONENT_ID,
                                      u"IncorrectServerType",
                                      {orvex_wstring(identity.substr(0, identity.find(' ')))});
    }
}

void SOConnection::SetConnectionPropertiesUsingServerSysEnvTable(bool& isSparkSql) {
    Support::ILogger* log = GetLog();
    log->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass,
                             "SetConnectionPropertiesUsingServerSysEnvTable");
    static const boost::regex hiveVersionPattern(".*hive-(\\d+\\.\\d+).*");
    static const boost::regex distributionPatterns[] = {
        boost::regex(".*([cC][lL][oO][uU][dD][eE][rR][aA]).*"),
        boost::regex(".*([mM][aA][pP][rR])[^eE].*"),
        boost::regex(".*([hH][oO][rR][tT][oO][nN][wW][oO][rR][kK][sS]).*"),
        boost::regex(".*([dD][aA][tT][aA][sS][tT][aA][xX]).*"),
    };
    static const boost::regex sharkPattern(".*([sS][hH][aA][rR][kK][sS][eE][rR][vV][eE][rR]).*");

    bool distributionKnown = m_settings->m_isHDInsight;
    if (distributionKnown) {
        m_settings->m_distribution = "HORTONWORKS";
    }
    bool hiveVersionKnown = false;
    const auto upper = [](std::string text) {
        Support::ToUpperAsciiInPlace(text);
        return text;
    };
    SOServerEnvironment::Read(
        GetClientFactory(), *m_settings, [&](const std::string& key, const std::string& value) {
            log->LogDebug(kSOConnectionNamespace, kSOConnectionClass,
                          "SetConnectionPropertiesUsingServerSysEnvTable", "%s=%s", key.c_str(),
                          DriverSupport::DSConnectionUtils::RedactForLog(key, value).c_str());
            boost::smatch match;
            if (!hiveVersionKnown) {
                if (key == "spark.sql.hive.version") {
                    m_settings->m_hiveVersion = value;
                    hiveVersionKnown = true;
                    isSparkSql = true;
                } else if (boost::regex_match(value, match, hiveVersionPattern)) {
                    m_settings->m_hiveVersion = match[1];
                    hiveVersionKnown = true;
                }
            }
            for (size_t i = 0; !distributionKnown && i < std::size(distributionPatterns); ++i) {
                if (boost::regex_match(key, match, distributionPatterns[i]) ||
                    boost::regex_match(value, match, distributionPatterns[i])) {
                    m_settings->m_distribution = upper(match[1]);
                    distributionKnown = true;
                    log->LogDebug(kSOConnectionNamespace, kSOConnectionClass,
                                  "SetConnectionPropertiesUsingServerSysEnvTable",
                                  "Distro vendor detected as %s.", m_settings->m_distribution.c_str());
                }
            }
            if (Support::EqualsIgnoreAsciiCase(key, std::string("system:sun.java.command"))) {
                if (boost::regex_match(value, sharkPattern)) {
                    isSparkSql = true;
                }
                m_settings->m_serverIdentity = upper(value);
                return false;
            }
            return true;
        });
}

void SOConnection::ParseHiveVersion() {
    Support::ILogger* log = GetLog();
    const bool parsed = ParseVersionString(m_settings->m_hiveVersion, log, m_settings->m_hiveMajorVersion,
                                           m_settings->m_hiveMinorVersion, nullptr);
    log->LogDebug(kSOConnectionNamespace, kSOConnectionClass, "ParseHiveVersion",
                  "Driver determines the backend Hive version to be %s.",
                  parsed ? m_settings->m_hiveVersion.c_str() : "0.7.0");
    m_settings->m_isHiveVersionKnown = true;
}

void SOConnection::EnableDisableAsyncExec(const Support::DSIConnSettingRequestMap& requestSettings) {
    if (m_settings->m_serverType != SHARK_SERVER2) {
        return;
    }
    SOConnSettingReader reader(requestSettings, GetLog());
    reader.SetDriverConfigTakePrecedence(m_settings->m_driverConfigTakePrecedence);
    bool explicitRequest = false;
    reader.ReadBoolSetting("EnableAsyncExec", explicitRequest);
    const uint16_t major = m_settings->m_serverMajorVersion;
    const uint16_t minor = m_settings->m_serverMinorVersion;
    if (!explicitRequest && major == 1 && minor >= 2 && minor <= 4) {
        return;
    }
    // The mechanism as configured: by now 6 has become 3 in the record.
    SOAuthMech configuredMech = QuarnUtils::GetDsnAuthMech();
    reader.ReadAuthMech(configuredMech, false);
    if (configuredMech != AUTH_HDINSIGHT_SERVICE) {
        const uint16_t hiveMinor = m_settings->m_hiveMinorVersion;
        if (m_settings->m_hiveMajorVersion == 0 &&
            (hiveMinor <= 11 || (hiveMinor == 12 && !explicitRequest))) {
            return;
        }
    }
    bool forceSynchronous = false;
    reader.ReadBoolSetting("ForceSynchronousExec", forceSynchronous);
    if (forceSynchronous) {
        return;
    }
    m_settings->m_isAsyncExecEnabled = true;
    uint32_t pollInterval = 0;
    if (reader.ReadUInt32Setting("AsyncExecPollInterval", pollInterval) && pollInterval > 0) {
        m_settings->m_asyncExecPollIntervalMs = pollInterval;
    }
}

void SOConnection::ApplySocketTimeout(const SOConnectTimeouts& timeouts) {
    const int32_t timeout = timeouts.m_socketTimeoutGiven ? timeouts.m_requestedSocketTimeout : 0;
    if (timeout == m_settings->m_socketTimeout) {
        return;
    }
    m_settings->m_socketTimeout = timeout;
    // The pool reopens every connection that was made with another time-out when it is next lent.
    AutoPtr<SOHiveClient> client;
    GetClientFactory().CreateClient(client, nullptr);
    client->Reconnect(false);
}

void SOConnection::LogConnectionSettings(int32_t establishTimeout) {
    Support::ILogger& log = *GetLog();
    if (log.GetLogLevel() < Support::LOG_INFO) {
        return;
    }
    const SOConnectionSettings& s = *m_settings;
    const auto flag = [](bool on) { return on ? "enabled" : "disabled"; };
    const auto text = [&log](const char* format, const std::string& value) {
        log.LogInfo(kSOConnectionNamespace, kSOConnectionClass, "LogConnectionSettings", format,
                    value.c_str());
    };
    const auto number = [&log](const char* format, int64_t value) {
        log.LogInfo(kSOConnectionNamespace, kSOConnectionClass, "LogConnectionSettings", format,
                    static_cast<long long>(value));
    };
    number("ODBC VER: %lld", s.m_odbcVersion);
    text("Service Discovery Mode: %s",
         SOConnectionSettings::GetServiceDiscoveryModeName(s.m_serviceDiscoveryMode));
    text("ZooKeeper Ensemble: %s", s.m_zkEnsemble);
    text("ZooKeeper Namespace: %s", s.m_zkNamespace);
    text("Host: %s", s.m_host);
    number("Port: %lld", s.m_port);
    text("Distro: %s", s.m_distribution);
    text("Server version: %s", s.m_serverVersion);
    text("Initial Schema: %s", s.m_schema);
    number("Default string column length: %lld", s.m_defaultStringColumnLength);
    number("Decimal column scale: %lld", s.m_decimalColumnScale);
    number("Binary column length: %lld", s.m_binaryColumnLength);
    number("Number of rows per result set fetch block: %lld", s.m_rowsFetchedPerBlock);
    text("Native Query: %s", flag(s.m_useNativeQuery));
    text("Use Unicode SQL character types: %s", flag(s.m_useUnicodeSqlCharacterTypes));
    text("Return system table in catalog function calls: %s", flag(s.m_showSystemTable));
    text("Fast SQLPrepare: %s", flag(s.m_fastSQLPrepare));
    text("Fix unquoted default schema name: %s", flag(s.m_fixUnquotedDefaultSchemaNameInQuery));
    text("Disable translated to original query fallback: %s",
         flag(s.m_disableTranslatedToOriginalQueryFallback));
    text("Server Type: %s", SOConnectionSettings::GetServerTypeName(s.m_serverType));
    text("Authentication Mechanism: %s", SOConnectionSettings::GetAuthMechName(s.m_authMech));
    if (s.m_authMech == AUTH_KERBEROS) {
        text("Realm: %s", s.m_krbRealm);
        text("Host FQDN: %s", s.m_krbHostFQDN);
        text("Service name: %s", s.m_krbServiceName);
    } else if (s.m_authMech == AUTH_USER_NAME || s.m_authMech == AUTH_USER_NAME_PASSWORD) {
        text("User name: %s", s.m_userName);
    }
    text("Thrift transport: %s", SOConnectionSettings::GetThriftTransportName(s.m_thriftTransport));
    text("SSL: %s", flag(s.m_useSSL));
    s.LogSettings(log);
    if (establishTimeout > 0) {
        number("Connection Establishment Timeout: %lld seconds", establishTimeout);
    } else {
        text("Connection Establishment Timeout: %s", "No Timeout");
    }
    if (s.m_socketTimeout > 0) {
        number("Socket Timeout: %lld seconds", s.m_socketTimeout);
    } else {
        text("Socket Timeout: %s", "No Timeout");
    }
    number("System environment table row limit: %lld", s.m_sysTblRowLimit);
    number("Async exec poll interval: %lld milliseconds", s.m_asyncExecPollIntervalMs);
    text("WebHDFS Host: %s", s.m_webHdfsHost);
    number("WebHDFS Port: %lld", s.m_webHdfsPort);
    text("HDFS temp table dir: %s", s.m_hdfsTempTableDir);
    text("HDFS user name: %s", s.m_hdfsUser);
    if (s.m_serverType == SHARK_SERVER2) {
        text("Delegation UID: %s", s.m_delegationUID);
        text("Get Tables With Query: %s", flag(s.m_getTablesWithQuery));
    }
    text("Use async exec: %s", flag(s.m_isAsyncExecEnabled));
    text("Apply SSP with query: %s", flag(s.m_applySSPWithQueries));
    text("Convert SSP key name to lower case: %s", flag(s.m_lCaseSspKeyName));
    if (QuarnUtils::IsTempTableFeatureEnabled()) {
        text("Enable temporary table: %s", flag(s.m_isTempTableEnabled));
    }
    log.LogInfo(kSOConnectionNamespace, kSOConnectionClass, "LogConnectionSettings", "%s",
                "Server side properties:");
    for (const auto& [name, value] : s.m_serverSideProperties) {
        log.LogInfo(kSOConnectionNamespace, kSOConnectionClass, "LogConnectionSettings", "   %s=%s",
                    name.c_str(), DriverSupport::DSConnectionUtils::RedactForLog(name, value).c_str());
    }
}

AutoPtr<DSI::IStatement> SOConnection::CreateStatement() {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "CreateStatement");
    return AutoPtr<DSI::IStatement>(
        new SOStatement(this, *m_settings, GetClientFactory(), GetCurrentDatabaseManager()));
}

AttributeData* SOConnection::GetCustomProperty(int32_t key) {
    const auto it = m_customProperties.find(key);
    // The base class reports any other key as not found.
    return it != m_customProperties.end() ? it->second.get() : DSIConnection::GetCustomProperty(key);
}

Support::AttributeDataType SOConnection::GetCustomPropertyType(int32_t key) {
    return key == kSOConnectionDriverVersionProperty ? Support::ATTR_WSTRING
                                                     : DSIConnection::GetCustomPropertyType(key);
}

bool SOConnection::IsCustomProperty(int32_t key) {
    return key == kSOConnectionDriverVersionProperty;
}

void SOConnection::SetCustomProperty(int32_t, AutoPtr<AttributeData>) {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "SetCustomProperty");
}

Support::ILogger* SOConnection::GetLog() {
    if (!m_log) {
        const uint32_t number = g_connectionLogCounter.fetch_add(1);
        m_log.reset(new DSI::DSIFileLogger(orvex_wstring(DriverSupport::DSProductHelper::GetLogFilePrefix() +
                                                         "_connection_" + std::to_string(number) + ".log")));
    }
    return m_log.get();
}

bool SOConnection::PromptDialog(DSI::DSIConnSettingResponseMap&, Support::DSIConnSettingRequestMap& settings,
                                void* parentWindow, bool requiredOnly) {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "PromptDialog");
    Quarn::QuarnDSNConfiguration configuration(*GetLog());
    configuration.LoadForConnection(settings);
    Quarn::QuarnDialogMode mode;
    mode.title = orvex_wstring(Quarn::QuarnConfigurationDialog::CONNECTION_DIALOG_TITLE);
    mode.editAll = !requiredOnly;
    mode.dsnNameRequired = false;
    mode.dsnNameEditable = false;
    const intptr_t result =
        Quarn::QuarnSetupDialogProcess::ShowConfigurationDialog(configuration, mode, parentWindow);
    if (result < 0) {
        // Neither a cancel (which would end the connect quietly) nor a missing feature: the user was
        // never asked.
        throw DSI::DSIException(kSOConnectionDialogFailed, u"DialogFailed");
    }
    if (result != 1) {
        return false;
    }
    configuration.StoreToConnectionSettings(settings, !requiredOnly);
    return true;
}

void SOConnection::UpdateConnectionSettings(const Support::DSIConnSettingRequestMap& requestSettings,
                                            DSI::DSIConnSettingResponseMap& responseSettings) {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "UpdateConnectionSettings");
    SOConnSettingReader(requestSettings, GetLog()).UpdateConnectionSettings(responseSettings);
}

void SOConnection::ToNativeSQL(const orvex_wstring& in, orvex_wstring& out) {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "ToNativeSQL");
    // Declared in this order so that the executor goes first, then the engine, then the statement.
    SOStatement statement(this, *m_settings, GetClientFactory(), GetCurrentDatabaseManager());
    const AutoPtr<DSI::IDataEngine> engine = statement.CreateDataEngine();
    const AutoPtr<DSI::IQueryExecutor> executor = engine->Prepare(in);
    const auto* serverExecutor = dynamic_cast<const SOQueryExecutor*>(executor.get());
    if (serverExecutor == nullptr) {
        out = in;
        return;
    }
    const std::string& text = serverExecutor->GetStatementString();
    out = orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

bool SOConnection::IsValidCatalog(const orvex_wstring& name) {
    GetLog()->LogFunctionEntrance(kSOConnectionNamespace, kSOConnectionClass, "IsValidCatalog");
    return Support::EqualsIgnoreAsciiCase(name.GetAsWString(), std::u16string(u"SPARK"));
}

void SOConnection::SetStringConnectionProperty(int32_t key, const std::string& text) {
    SetProperty(key, AttributeData::MakeNewWString(orvex_wstring(text)));
}

void SOConnection::SetConnectionPropertyValues() {
    SetReadOnly(false);
    SetProceduresSupported(true);
    for (const PropertyValue& value : kProperties) {
        SetProperty(value.key, MakeValue(value));
    }
}

void SOConnection::UpdateSQLtoSQLConversionsConnectionProperties() {
    const int32_t level = m_settings->m_capabilityLevel;
    const bool unicode = m_settings->m_useUnicodeSqlCharacterTypes;
    uint32_t mask = kCvtNumbers | (unicode ? kCvtWVarChar : kCvtVarChar);
    if (level >= 1) {
        mask |= kCvtTimestampVarBinary;
    }
    if (level >= 2) {
        mask |= kCvtDecimal;
    }
    if (level >= 3) {
        mask |= kCvtDate;
    }
    if (level >= 4) {
        mask |= unicode ? kCvtWChar : kCvtChar;
    }
    const auto set = [this](int32_t key, uint32_t value) {
        SetProperty(key, AttributeData::MakeNewUInt32(value));
    };
    for (int32_t key : {CONVERT_TINYINT, CONVERT_SMALLINT, CONVERT_INTEGER, CONVERT_BIGINT, CONVERT_REAL,
                        CONVERT_DOUBLE, CONVERT_BIT}) {
        set(key, mask);
    }
    set(CONVERT_WVARCHAR, unicode ? mask : 0);
    set(CONVERT_VARCHAR, unicode ? 0 : mask);
    set(CONVERT_BINARY, 0);
    set(CONVERT_WCHAR, level >= 4 && unicode ? mask : 0);
    set(CONVERT_CHAR, level >= 4 && !unicode ? mask : 0);
    set(CONVERT_GUID, 0);
    set(CONVERT_DATE, level >= 3 ? mask : 0);
    set(CONVERT_DECIMAL, level >= 2 ? mask : 0);
    for (int32_t key : {CONVERT_INTERVAL_YEAR_MONTH, CONVERT_INTERVAL_DAY_TIME, CONVERT_LONGVARBINARY,
                        CONVERT_NUMERIC, CONVERT_FLOAT, CONVERT_TIME, CONVERT_LONGVARCHAR}) {
        set(key, 0);
    }
    set(CONVERT_TIMESTAMP, level >= 1 ? mask : 0);
    set(CONVERT_VARBINARY, level >= 1 ? mask : 0);
}

bool SOConnection::ParseVersionString(const std::string& text, Support::ILogger* log, uint16_t& major,
                                      uint16_t& minor, uint16_t* patch) {
    if (text.empty()) {
        return false;
    }
    std::string pieces[3];
    size_t start = 0;
    for (std::string& piece : pieces) {
        if (start > text.size()) {
            break;
        }
        const size_t dot = text.find('.', start);
        piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot == std::string::npos ? text.size() + 1 : dot + 1;
    }
    // A number beyond 16 bits is refused rather than cut to its low half, which would compare as some
    // unrelated, smaller version.
    const auto convert = [](const std::string& piece, uint16_t& out) {
        try {
            const uint32_t value = Support::NumberConverter::ConvertStringToUInt32(piece, true);
            if (value > UINT16_MAX) {
                return false;
            }
            out = static_cast<uint16_t>(value);
            return true;
        } catch (const Support::ErrorException&) {
            return false;
        }
    };
    uint16_t parsedMajor = 0;
    uint16_t parsedMinor = 0;
    if (!convert(pieces[0], parsedMajor) || !convert(pieces[1], parsedMinor)) {
        return false;
    }
    major = parsedMajor;
    minor = parsedMinor;
    if (patch != nullptr && !convert(pieces[2], *patch) && log != nullptr &&
        log->GetLogLevel() >= Support::LOG_DEBUG) {
        log->LogDebug(kSOConnectionNamespace, kSOConnectionClass, "ParseVersionString",
                      "Failed to extract the hotfix version from version string %s.", text.c_str());
    }
    return true;
}

}  // namespace Orvex::SparkODBC
