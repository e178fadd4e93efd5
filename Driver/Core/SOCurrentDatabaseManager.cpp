#include "Driver/Core/SOCurrentDatabaseManager.h"

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOTCLIServiceUtils.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

namespace {

constexpr const char* SO_CURRENT_DATABASE_MANAGER_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_CURRENT_DATABASE_MANAGER_CLASS_NAME = "SOCurrentDatabaseManager";

char UseNameClosingQuote(char opening) {
    return opening == '[' ? ']' : opening;
}

}  // namespace

SOCurrentDatabaseManager::SOCurrentDatabaseManager(Support::ILogger* log,
                                                   const SOConnectionSettings& settings)
    : m_log(log), m_settings(settings) {
    m_log->LogFunctionEntrance(SO_CURRENT_DATABASE_MANAGER_NAMESPACE, SO_CURRENT_DATABASE_MANAGER_CLASS_NAME,
                               "SOCurrentDatabaseManager");
}

std::string SOCurrentDatabaseManager::GetCurrentDatabase() {
    m_log->LogFunctionEntrance(SO_CURRENT_DATABASE_MANAGER_NAMESPACE, SO_CURRENT_DATABASE_MANAGER_CLASS_NAME,
                               "GetCurrentDatabase");
    Support::CriticalSectionLock lock(m_lock);
    return m_currentDatabase;
}

void SOCurrentDatabaseManager::SetCurrentDatabase(const std::string& name) {
    m_log->LogFunctionEntrance(SO_CURRENT_DATABASE_MANAGER_NAMESPACE, SO_CURRENT_DATABASE_MANAGER_CLASS_NAME,
                               "SetCurrentDatabase");
    Support::CriticalSectionLock lock(m_lock);
    m_currentDatabase = name;
}

bool SOCurrentDatabaseManager::ParseUseStatement(const std::string& statement, std::string& name) {
    const std::vector<SODataEngine::SqlToken> tokens = SODataEngine::TokenizeSql(statement);
    if (tokens.size() < 2 || tokens[0].length != 3) {
        return false;
    }
    static constexpr char LOWER[] = "use";
    static constexpr char UPPER[] = "USE";
    for (size_t i = 0; i < 3; ++i) {
        const char c = statement[tokens[0].start + i];
        if (c != LOWER[i] && c != UPPER[i]) {
            return false;
        }
    }
    const SODataEngine::SqlToken& second = tokens[1];
    if (second.kind != SODataEngine::SqlTokenKind::QuotedIdentifier) {
        name = statement.substr(second.start, second.length);
        return true;
    }
    // The name the server reads: "use `a``b`" enters a`b, and re-quoting that name later must give the
    // same statement back.
    const char closing = UseNameClosingQuote(statement[second.start]);
    const size_t end = second.start + second.length;
    const bool terminated = second.length >= 2 && statement[end - 1] == closing;
    name.clear();
    for (size_t i = second.start + 1; i < (terminated ? end - 1 : end); ++i) {
        name += statement[i];
        if (statement[i] == closing && i + 1 < end && statement[i + 1] == closing) {
            ++i;
        }
    }
    return true;
}

bool SOCurrentDatabaseManager::ExecuteUseDatabaseStatement(const std::string& statement,
                                                           hs2::TCLIServiceIf& client,
                                                           const hs2::TSessionHandle& session) {
    m_log->LogFunctionEntrance(SO_CURRENT_DATABASE_MANAGER_NAMESPACE, SO_CURRENT_DATABASE_MANAGER_CLASS_NAME,
                               "ExecuteUseDatabaseStatement");
    std::string name;
    if (!ParseUseStatement(statement, name)) {
        return false;
    }
    hs2::TExecuteStatementReq request;
    request.sessionHandle = session;
    request.statement = statement;
    request.__set_confOverlay({});
    request.__set_runAsync(false);
    hs2::TExecuteStatementResp reply;
    {
        Support::CriticalSectionLock lock(m_lock);
        client.ExecuteStatement(reply, request);
        SOTCLIServiceUtils::LogTStatus(reply.status, *m_log);
        SOTCLIServiceUtils::ThrowOnNotSuccess(reply.status, "ExecuteUseDatabaseStatement", *m_log);
        m_currentDatabase = name;
    }
    SOTCLIServiceUtils::CloseOperation(reply.operationHandle, client);
    return true;
}

bool SOCurrentDatabaseManager::ExecuteUseDatabaseStatement(const std::string& statement,
                                                           Apache::Hadoop::Hive::ThriftHiveIf& client) {
    m_log->LogFunctionEntrance(SO_CURRENT_DATABASE_MANAGER_NAMESPACE, SO_CURRENT_DATABASE_MANAGER_CLASS_NAME,
                               "ExecuteUseDatabaseStatement");
    std::string name;
    if (!ParseUseStatement(statement, name)) {
        return false;
    }
    {
        Support::CriticalSectionLock lock(m_lock);
        client.execute(statement);
        m_currentDatabase = name;
    }
    if (!m_settings.m_disableHS1QueryCleanup &&
        (m_settings.m_hiveMajorVersion > 0 || m_settings.m_hiveMinorVersion >= 8)) {
        client.clean();
    }
    return true;
}

bool SOCurrentDatabaseManager::ExecuteUseDatabaseStatement(const std::string& statement, SOHiveClient& client,
                                                           const std::atomic<bool>* cancelFlag) {
    m_log->LogFunctionEntrance(SO_CURRENT_DATABASE_MANAGER_NAMESPACE, SO_CURRENT_DATABASE_MANAGER_CLASS_NAME,
                               "ExecuteUseDatabaseStatement");
    std::string name;
    if (!ParseUseStatement(statement, name)) {
        return false;
    }
    Support::CriticalSectionLock statementLock(m_statementLock);
    Support::AutoPtr<SOHiveQueryContext> context =
        client.CreateQueryContext(statement, cancelFlag, true, nullptr, nullptr);
    client.Execute(*context);
    SetCurrentDatabase(name);
    return true;
}

}  // namespace Orvex::SparkODBC
