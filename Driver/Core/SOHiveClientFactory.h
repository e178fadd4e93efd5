// SOHiveClientFactory: makes the server clients of one ODBC connection and owns what they share: the
// pool of server connections and the HiveServer2 session.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::Support {
class ICredentials;
class ILogger;
class IWarningListener;
}  // namespace Orvex::Support
namespace Orvex::DSI {
class DSIMessageSource;
}

namespace Orvex::SparkODBC {

class SOCurrentDatabaseManager;
class SOHiveClient;
class SOHiveCxnPool;
class SOSessionManager;
struct SOConnectionSettings;

class SOHiveClientFactory {
public:
    // Everything is borrowed and must outlive the factory; the connection pointer is only handed to
    // the clients, and credentials may be null.
    SOHiveClientFactory(SOConnectionSettings& settings, Support::ILogger* log, void* connection,
                        Support::ICredentials* credentials, SOCurrentDatabaseManager& currentDatabaseManager,
                        DSI::DSIMessageSource* messageSource);
    // Closes the session before the connections it needs for that.
    ~SOHiveClientFactory();
    SOHiveClientFactory(const SOHiveClientFactory&) = delete;
    SOHiveClientFactory& operator=(const SOHiveClientFactory&) = delete;

    // Both are made on first use and live as long as the factory.
    SOHiveCxnPool& GetBackendCxnPool();
    SOSessionManager& GetSessionManager();

    // Replaces (and deletes) whatever client held with a new client for the server type of the
    // settings. The listener is the statement's, or null for the connection's own client.
    void CreateClient(Support::AutoPtr<SOHiveClient>& client, Support::IWarningListener* listener);

private:
    SOConnectionSettings& m_settings;
    Support::ILogger* m_log;
    void* m_connection;
    Support::ICredentials* m_credentials;
    Support::AutoPtr<SOHiveCxnPool> m_pool;
    Support::AutoPtr<SOSessionManager> m_sessionManager;
    // Guards only the two lazy creations; making a client takes no lock.
    Support::CriticalSection m_lock;
    SOCurrentDatabaseManager& m_currentDatabaseManager;
    DSI::DSIMessageSource* m_messageSource;
};

}  // namespace Orvex::SparkODBC
