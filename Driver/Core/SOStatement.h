// SOStatement: a statement of the driver: it makes the statement's data engine and, on first use, the
// server client the statement talks through.
#pragma once

#include <atomic>

#include "DSI/DSIStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SparkODBC {

class SOConnection;
class SOCurrentDatabaseManager;
class SOHiveClient;
class SOHiveClientFactory;
class SOTemporaryTableManager;
struct SOConnectionSettings;

class SOStatement : public DSI::DSIStatement {
public:
    // Everything is borrowed from the connection, which outlives its statements.
    SOStatement(SOConnection* connection, SOConnectionSettings& settings, SOHiveClientFactory& clientFactory,
                SOCurrentDatabaseManager& currentDatabaseManager);
    ~SOStatement() override;

    // A new data engine, owned by the caller.
    Support::AutoPtr<DSI::IDataEngine> CreateDataEngine() override;

    // The statement's one client, made on the first call; the statement keeps it. A failure to make it
    // propagates and the next call tries again.
    SOHiveClient& GetClient();

    // The connection's, shared by all its statements; made on first use.
    SOTemporaryTableManager& GetTemporaryTableManager();

    // Set by a cancel of the SQL engine's executions of this statement and cleared when the next one
    // starts; the server operations of the tables the engine opened poll it.
    std::atomic<bool>& GetCancelFlag() { return m_cancelFlag; }

    // The query time-out holds only where the driver polls the server for the statement's end and can
    // cancel it there (asynchronous execution); elsewhere 0 (none) is the one value that holds, so that
    // another one is changed to it with a warning.
    bool IsValidPropertyValue(int32_t key, const Support::AttributeData* value) override;
    Support::AutoPtr<Support::AttributeData> GetNearestValidValue(
        int32_t key, const Support::AttributeData* value) override;
    // The query time-out also reaches the statement's client.
    void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;

    SOConnection& GetConnection() const { return *m_connection; }
    SOConnectionSettings& GetSettings() const { return m_settings; }
    SOCurrentDatabaseManager& GetCurrentDatabaseManager() const { return m_currentDatabaseManager; }

private:
    Support::AutoPtr<SOHiveClient> m_client;
    SOConnectionSettings& m_settings;
    SOHiveClientFactory& m_clientFactory;
    SOConnection* m_connection;
    SOCurrentDatabaseManager& m_currentDatabaseManager;
    std::atomic<bool> m_cancelFlag{false};
};

}  // namespace Orvex::SparkODBC
