#include "Driver/Core/SOStatement.h"

#include "Driver/Core/SOConnection.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kSOStatementNamespace = "Orvex::SparkODBC";
constexpr const char* kSOStatementClass = "SOStatement";
// The statement property of SQL_ATTR_QUERY_TIMEOUT, in seconds.
constexpr int32_t kQueryTimeoutKey = 3;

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
        m_client->SetQueryTimeout(GetProperty(kQueryTimeoutKey)->GetUIntNativeValue());
    }
    return *m_client;
}

bool SOStatement::IsValidPropertyValue(int32_t key, const Support::AttributeData* value) {
    if (key == kQueryTimeoutKey && !m_settings.m_isAsyncExecEnabled) {
        return value->GetUIntNativeValue() == 0;
    }
    return DSIStatement::IsValidPropertyValue(key, value);
}

Support::AutoPtr<Support::AttributeData> SOStatement::GetNearestValidValue(
    int32_t key, const Support::AttributeData* value) {
    if (key == kQueryTimeoutKey && !m_settings.m_isAsyncExecEnabled) {
        return Support::AttributeData::MakeNewUIntNative(0);
    }
    return DSIStatement::GetNearestValidValue(key, value);
}

void SOStatement::SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) {
    if (key == kQueryTimeoutKey && m_client) {
        m_client->SetQueryTimeout(value->GetUIntNativeValue());
    }
    DSIStatement::SetProperty(key, std::move(value));
}

SOTemporaryTableManager& SOStatement::GetTemporaryTableManager() {
    return m_connection->GetTemporaryTableManager();
}

}  // namespace Orvex::SparkODBC
