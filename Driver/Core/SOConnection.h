// SOConnection: the driver's data store connection: it reads the connection keys, makes sure a server
// session can be opened, learns what server it reached and publishes the data source properties.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "DSI/DSIConnection.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ErrorException;
class ICredentials;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

struct SOConnectTimeouts;

class HDFSFileManager;
class SOConnEstablishThread;
class SOConnSettingReader;
class SOCurrentDatabaseManager;
class SOHiveClientFactory;
class SOTemporaryTableManager;

class SOConnection : public DSI::DSIConnection {
public:
    // The credentials are borrowed (the ODBC layer keeps them while the connection lives); null
    // when the environment had none.
    SOConnection(DSI::IEnvironment* environment, Support::ICredentials* credentials);
    ~SOConnection() override;

    void Connect(const Support::DSIConnSettingRequestMap& requestSettings) override;
    void Disconnect() override;
    Support::AutoPtr<DSI::IStatement> CreateStatement() override;

    // Throw DSIException "CustomPropNotFound" for any key but the driver version's.
    Support::AttributeData* GetCustomProperty(int32_t key) override;
    Support::AttributeDataType GetCustomPropertyType(int32_t key) override;
    bool IsCustomProperty(int32_t key) override;
    // Custom properties are read-only: the call is logged and changes nothing.
    void SetCustomProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;
    // No call waits on a connection time-out of its own (SocketTimeout bounds them all): any other
    // than 0 is changed to it, with a warning.
    void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;

    // The connection's own log file, made on first use.
    Support::ILogger* GetLog() override;
    // There is no dialog on this platform: throws DSIException "FuncNotSupported" (HYC00).
    bool PromptDialog(DSI::DSIConnSettingResponseMap& responseSettings,
                      Support::DSIConnSettingRequestMap& requestSettings, void* parentWindow,
                      bool requiredOnly) override;
    void UpdateConnectionSettings(const Support::DSIConnSettingRequestMap& requestSettings,
                                  DSI::DSIConnSettingResponseMap& responseSettings) override;
    // Only "SPARK", in any case.
    bool IsValidCatalog(const Support::orvex_wstring& name) override;
    // The text the server would be sent for the statement: it is prepared, not run, on a statement of
    // its own. A statement the driver runs itself rather than on the server comes back as given.
    // Errors of the prepare propagate.
    void ToNativeSQL(const Support::orvex_wstring& in, Support::orvex_wstring& out) override;

    // The record of the current (or last) connect. What is set in it before the first connect
    // reaches that connect; every later connect starts from a new one.
    SOConnectionSettings& GetSettings() { return *m_settings; }
    Support::ICredentials* GetCredentials() const { return m_credentials; }
    bool IsConnected() const { return m_isConnected; }

    // Each is made once, on first use, and owned by the connection until Disconnect.
    SOHiveClientFactory& GetClientFactory();
    SOCurrentDatabaseManager& GetCurrentDatabaseManager();
    // Shared by every statement of the connection, so both are made under the connection's lock. The
    // WebHDFS client reaches WebHDFSHost:WebHDFSPort.
    SOTemporaryTableManager& GetTemporaryTableManager();
    HDFSFileManager& GetHDFSFileManager();

    // Makes a client and has it open the first backend connection and session; failures propagate.
    void Establish();
    // Establish on the calling thread without a deadline (time_point::max()), else on a thread of its
    // own that the caller stops waiting for at the deadline, throwing `expired`.
    void EstablishInternal(std::chrono::steady_clock::time_point deadline,
                           const Support::ErrorException& expired);

    // Stores the UTF-8 text as a wide-string connection property.
    void SetStringConnectionProperty(int32_t key, const std::string& text);
    // The SQL_CONVERT_ masks from the capability level and the Unicode-types choice.
    void UpdateSQLtoSQLConversionsConnectionProperties();

    // "major.minor[.patch...]"; false, with nothing stored, when the text is empty or the first two
    // pieces are not unsigned numbers that fit 16 bits. A patch that does not parse is logged and left
    // as it was.
    static bool ParseVersionString(const std::string& text, Support::ILogger* log, uint16_t& major,
                                   uint16_t& minor, uint16_t* patch);

private:
    void SetConnectionPropertyValues();
    // The steps of a connect after its first session: what server it reached, what follows from that,
    // and the socket time-out of the calls to come.
    void SetUpForServer(const SOConnectTimeouts& timeouts);
    // Stops and joins the establish thread, if any: it may still be inside a server call.
    void CleanUpConnEstablishThread();
    // Drops the temporary-table manager, the WebHDFS client, the client factory with its pooled server
    // connections and the database manager: everything that borrows the settings record.
    void ReleaseServerObjects();
    // Learns the server's name, version and environment and what follows from them; throws
    // "IncorrectServerType" for a server that is neither Spark SQL nor Shark.
    void IdentifyServer();
    // Reads the server's "set -v" (or "set") rows for the Hive version, the distribution and whether
    // the server is Spark SQL or Shark; sets isSparkSql when the rows show it.
    void SetConnectionPropertiesUsingServerSysEnvTable(bool& isSparkSql);
    void ParseHiveVersion();
    void EnableDisableAsyncExec(const Support::DSIConnSettingRequestMap& requestSettings);
    // The time-out every call after the connect has: the one the connection named, else none, so that
    // a long statement or fetch may run, polled or not; calls that are never long keep a bound of
    // their own (SOCallTimeout).
    void ApplySocketTimeout(const SOConnectTimeouts& timeouts);
    // The connection's temporary-table GUID and, when the keys are read, WebHDFS address, directory,
    // time-to-live and user.
    void ReadTempTableSettings(const SOConnSettingReader& reader);
    void MakeTempTableSessionId();
    void LogConnectionSettings(int32_t establishTimeout);

    // Never null. Declared first so that it outlives every object that borrows it.
    Support::AutoPtr<SOConnectionSettings> m_settings;
    std::map<int32_t, Support::AutoPtr<Support::AttributeData>> m_customProperties;
    Support::AutoPtr<Support::ILogger> m_log;
    Support::AutoPtr<SOCurrentDatabaseManager> m_currentDatabaseManager;
    Support::AutoPtr<SOHiveClientFactory> m_clientFactory;
    Support::AutoPtr<HDFSFileManager> m_hdfsFileManager;
    // Borrows the client factory and the WebHDFS client: it goes before both.
    Support::AutoPtr<SOTemporaryTableManager> m_temporaryTableManager;
    Support::CriticalSection m_tempTableSection;
    Support::AutoPtr<SOConnEstablishThread> m_establishThread;
    Support::ICredentials* m_credentials;
    bool m_isConnected = false;
    // A connect has read the record.
    bool m_settingsRead = false;
};

}  // namespace Orvex::SparkODBC
