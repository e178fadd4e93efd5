#include "Driver/DataEngine/SOQueryExecutor.h"

#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/SOEmptyRowCountResult.h"
#include "Driver/DataEngine/SOResultSet.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kQueryExecutorNamespace = "Orvex::SparkODBC";
constexpr const char* kQueryExecutorClass = "SOQueryExecutor";

}  // namespace

SOQueryExecutor::SOQueryExecutor(const std::string& text, SOStatement& statement,
                                 SOConnectionSettings& settings, SOCurrentDatabaseManager& databaseManager)
    : m_text(text),
      m_statement(statement),
      m_settings(settings),
      m_databaseManager(databaseManager),
      m_client(statement.GetClient()),
      m_noResultSet(SOHiveResultSetUtilities::ReturnsNoResultSet(text)),
      m_results(new DSI::DSIResults()) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "SOQueryExecutor");
    if (m_noResultSet) {
        m_results->AddResult(Support::AutoPtr<DSI::IResult>(new SOEmptyRowCountResult()));
        return;
    }
    m_preparedContext = m_client.CreateQueryContext(m_text, &m_cancelFlag, false, &m_resultColumns, nullptr);
    AddResultSetOverPreparedContext();
}

SOQueryExecutor::~SOQueryExecutor() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "~SOQueryExecutor");
    // The result sets stop their prefetch threads before the context those threads read goes.
    m_results.reset();
    m_preparedContext.reset();
}

void SOQueryExecutor::AddResultSetOverPreparedContext() {
    Support::AutoPtr<SOResultSet> result(new SOResultSet(*m_preparedContext, m_statement, m_settings));
    m_preparedResult = result.get();
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(result.release()));
}

void SOQueryExecutor::PopulateParameters(DSI::IParameterRegistrar*) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "PopulateParameters");
}

void SOQueryExecutor::CancelExecute() {
    m_cancelFlag.store(true, std::memory_order_relaxed);
}

void SOQueryExecutor::ClearCancel() {
    m_cancelFlag.store(false, std::memory_order_relaxed);
}

void SOQueryExecutor::PushParamData(uint64_t, DSI::IParameterSource*) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "PushParamData");
}

void SOQueryExecutor::FinalizePushedParamData() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "FinalizePushedParamData");
}

void SOQueryExecutor::Execute(Support::IWarningListener*, DSI::IParameterSetIterator*,
                              DSI::IParameterSetIterator*, DSI::IParameterSetStatus*) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "Execute");
    if (m_noResultSet) {
        RunWithoutResultSet(m_text);
    } else if (!m_preparedContext->executed) {
        m_client.Execute(*m_preparedContext);
    } else if (m_preparedResult != nullptr && m_preparedResult->HasStartedFetching()) {
        // A fresh context rather than the old one reset: the old one closes its server operation when it
        // goes, after the old result set has stopped its prefetch thread.
        m_results.reset(new DSI::DSIResults());
        m_preparedResult = nullptr;
        m_preparedContext =
            m_client.CreateQueryContext(m_text, &m_cancelFlag, false, &m_resultColumns, nullptr);
        AddResultSetOverPreparedContext();
        m_client.Execute(*m_preparedContext);
    }
    m_results->Reset();
}

DSI::IResults* SOQueryExecutor::GetResults() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "GetResults");
    return m_results.get();
}

uint16_t SOQueryExecutor::GetNumParams() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "GetNumParams");
    return 0;
}

const std::string& SOQueryExecutor::GetStatementString() const {
    Support::ILogger* log = m_statement.GetLog();
    if (log->GetLogLevel() > Support::LOG_DEBUG) {
        log->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "GetStatementString");
    }
    return m_text;
}

void SOQueryExecutor::RunWithoutResultSet(const std::string& text) {
    if (m_databaseManager.ExecuteUseDatabaseStatement(text, m_client, &m_cancelFlag)) {
        return;
    }
    Support::AutoPtr<SOHiveQueryContext> context =
        m_client.CreateQueryContext(text, &m_cancelFlag, true, nullptr, nullptr);
    m_client.Execute(*context);
}

}  // namespace Orvex::SparkODBC
