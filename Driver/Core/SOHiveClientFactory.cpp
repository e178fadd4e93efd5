#include "Driver/Core/SOHiveClientFactory.h"

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOTCLIServiceClient.h"
#include "Driver/Core/SOThriftHiveClient.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* SO_HIVE_CLIENT_FACTORY_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_HIVE_CLIENT_FACTORY_CLASS_NAME = "SOHiveClientFactory";

}  // namespace

SOHiveClientFactory::SOHiveClientFactory(SOConnectionSettings& settings, Support::ILogger* log,
                                         void* connection, Support::ICredentials* credentials,
                                         SOCurrentDatabaseManager& currentDatabaseManager,
                                         DSI::DSIMessageSource* messageSource)
    : m_settings(settings),
      m_log(log),
      m_connection(connection),
      m_credentials(credentials),
      m_currentDatabaseManager(currentDatabaseManager),
      m_messageSource(messageSource) {
    m_log->LogFunctionEntrance(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME,
                               "SOHiveClientFactory");
}

SOHiveClientFactory::~SOHiveClientFactory() {
    m_sessionManager.reset();
    m_pool.reset();
}

SOHiveCxnPool& SOHiveClientFactory::GetBackendCxnPool() {
    m_log->LogFunctionEntrance(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME,
                               "GetBackendCxnPool");
    Support::CriticalSectionLock lock(m_lock);
    if (m_pool == nullptr) {
        m_log->LogDebug(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME,
                        "GetBackendCxnPool", "%s", "Create backend connection pool.");
        m_pool.reset(new SOHiveCxnPool(m_settings, m_log, m_credentials, m_currentDatabaseManager));
    }
    return *m_pool;
}

SOSessionManager& SOHiveClientFactory::GetSessionManager() {
    m_log->LogFunctionEntrance(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME,
                               "GetSessionManager");
    Support::CriticalSectionLock lock(m_lock);
    if (m_sessionManager == nullptr) {
        m_log->LogDebug(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME,
                        "GetSessionManager", "%s", "Create session manager.");
        m_sessionManager.reset(new SOSessionManager(m_log, m_settings, GetBackendCxnPool(),
                                                    m_currentDatabaseManager, m_messageSource));
    }
    return *m_sessionManager;
}

void SOHiveClientFactory::CreateClient(Support::AutoPtr<SOHiveClient>& client,
                                       Support::IWarningListener* listener) {
    m_log->LogFunctionEntrance(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME,
                               "CreateClient");
    if (m_settings.m_serverType == SHARK_SERVER) {
        m_log->LogDebug(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME, "CreateClient",
                        "%s", "Create HS1 client.");
        client.reset();
        client.reset(new SOThriftHiveClient(m_log, m_settings, m_connection, listener, &GetBackendCxnPool()));
        return;
    }
    m_log->LogDebug(SO_HIVE_CLIENT_FACTORY_NAMESPACE, SO_HIVE_CLIENT_FACTORY_CLASS_NAME, "CreateClient", "%s",
                    "Create HS2 client.");
    client.reset();
    client.reset(new SOTCLIServiceClient(m_log, m_settings, m_connection, listener, &GetBackendCxnPool(),
                                         &GetSessionManager()));
}

}  // namespace Orvex::SparkODBC
