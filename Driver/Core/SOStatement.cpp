#include "Driver/Core/SOStatement.h"

#include "Driver/Core/SOConnection.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kSOStatementNamespace = "Orvex::SparkODBC";
constexpr const char* kSOStatementClass = "SOStatement";

}  // namespace

SOStatement::SOStatement(SOConnection* connection, SOConnectionSettings& settings,
                         SOHiveClientFactory& clientFactory, SOCurrentDatabaseManager& currentDatabaseManager)
    : DSIStatement(connection, true),
      m_settings(settings),
      m_clientFactory(clientFactory),
      m_connection(connection),
      m_currentDatabaseManager(currentDatabaseManager) {
    m_connection->GetLog()->LogFunctionEntrance(kSOStatementNamespace, kSOStatementClass, "SOStatement");
}

SOStatement::~SOStatement() {
    m_connection->GetLog()->LogFunctionEntrance(kSOStatementNamespace, kSOStatementClass, "~SOStatement");
}

Support::AutoPtr<DSI::IDataEngine> SOStatement::CreateDataEngine() {
    m_connection->GetLog()->LogFunctionEntrance(kSOStatementNamespace, kSOStatementClass, "CreateDataEngine");
    return Support::AutoPtr<DSI::IDataEngine>(new SODataEngine(this, m_settings, m_currentDatabaseManager));
}

SOHiveClient& SOStatement::GetClient() {
    if (!m_client) {
        m_clientFactory.CreateClient(m_client, GetWarningListener());
    }
    return *m_client;
}

SOTemporaryTableManager& SOStatement::GetTemporaryTableManager() {
    return m_connection->GetTemporaryTableManager();
}

}  // namespace Orvex::SparkODBC
