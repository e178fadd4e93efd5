#include "Driver/DataEngine/SOQueryExecutor.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumns.h"
#include "DSI/IParameterRegistrar.h"
#include "DSI/IParameterSetIterator.h"
#include "DSI/IParameterSetStatus.h"
#include "DSI/IParameterSource.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/OperationCanceledException.h"
#include "DSI/ParameterList.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/SOEmptyRowCountResult.h"
#include "Driver/DataEngine/SOExecutionResults.h"
#include "Driver/DataEngine/SOResultSet.h"
#include "Driver/SQLizer/SOSQLizer.h"
#include "ODBC/DiagManager.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kQueryExecutorNamespace = "Orvex::SparkODBC";
constexpr const char* kQueryExecutorClass = "SOQueryExecutor";
constexpr int32_t kQueryExecutorComponent = 100;

// Set 0 is none: a failure before the first set was reached.
void SetQueryExecutorStatus(DSI::IParameterSetStatus* statuses, uint64_t set, int32_t code) {
    if (statuses != nullptr && set != 0) {
        statuses->SetStatus(set, code);
    }
}

// The outcome of every parameter set of one execution: a failed set is marked, and its failure is
// reported at the end as a warning that names it, so that the sets after it still run. When no set
// succeeded the first failure is the execution's own error instead, reported once.
class SOParameterSetOutcomes {
public:
    SOParameterSetOutcomes(Support::IWarningListener* listener, DSI::IParameterSetStatus* statuses)
        : m_listener(listener), m_statuses(statuses) {}

    void Succeeded(uint64_t set) {
        ++m_succeeded;
        SetQueryExecutorStatus(m_statuses, set, DSI::PARAM_SET_SUCCESS);
    }

    // Call it inside the handler that caught the error: a cancel is thrown on, ending the execution.
    void Failed(uint64_t set, Support::ErrorException& error) {
        SetQueryExecutorStatus(m_statuses, set, DSI::PARAM_SET_ERROR);
        // A set failing twice means the sets did not move on: going on would never end.
        if (error.GetDiagState() == DSI::DIAG_OPERATION_CANCELED || set == m_lastFailedSet) {
            throw;
        }
        m_lastFailedSet = set;
        error.SetRowNumberIfUnknown(static_cast<int64_t>(set));
        m_failures.push_back(error);
    }

    // Every failure as a warning; when sets failed and none succeeded, the first is thrown instead.
    void Report() const {
        const bool noneSucceeded = m_succeeded == 0 && !m_failures.empty();
        ReportWarnings(noneSucceeded ? 1 : 0);
        if (noneSucceeded) {
            throw m_failures.front();
        }
    }

    // Every failure as a warning, for an execution that fails with an error of its own.
    void ReportAsWarnings() const { ReportWarnings(0); }

private:
    void ReportWarnings(size_t first) const {
        for (size_t i = first; i < m_failures.size(); ++i) {
            Support::ErrorException error(m_failures[i]);
            if (auto* diagnostics = dynamic_cast<ODBC::DiagManager*>(m_listener)) {
                PostTo(*diagnostics, error);
            } else if (m_listener != nullptr) {
                m_listener->PostWarning(error.GetDiagState(), error.GetSourceComponentId(),
                                        error.GetMessageKeyOrText(), error.GetRowNumber(),
                                        error.GetColumnNumber());
            }
        }
    }

    // The ODBC layer's diagnostics keep what a bare warning loses: the message's parameters, the
    // server's own text and SQLSTATE, and the number of the set as the record's row.
    static void PostTo(ODBC::DiagManager& diagnostics, Support::ErrorException& error) {
        const int64_t row = error.GetRowNumber();
        const int32_t column = error.GetColumnNumber();
        const Support::orvex_wstring& keyOrText = error.GetMessageKeyOrText();
        if (error.IsMessagePreformatted()) {
            const int32_t native = error.GetNativeErrorCode(nullptr, std::string());
            error.HasCustomSQLState()
                ? diagnostics.PostWarning(ODBC::DiagManager::Preformatted{}, error.GetSQLState(), native,
                                          keyOrText, row, column)
                : diagnostics.PostWarning(ODBC::DiagManager::Preformatted{}, error.GetDiagState(), native,
                                          keyOrText, row, column);
        } else if (error.HasCustomSQLState()) {
            diagnostics.PostWarning(error.GetSQLState(), error.GetSourceComponentId(), keyOrText,
                                    error.GetMessageParams(), row, column);
        } else {
            diagnostics.PostWarning(error.GetDiagState(), error.GetSourceComponentId(), keyOrText,
                                    error.GetMessageParams(), row, column);
        }
    }

    Support::IWarningListener* m_listener;
    DSI::IParameterSetStatus* m_statuses;
    uint64_t m_succeeded = 0;
    uint64_t m_lastFailedSet = 0;
    std::vector<Support::ErrorException> m_failures;
};

// The application's parameter sets without those whose values cannot be read (a conversion the ODBC
// layer refused while moving to the set): those are failed here and passed over, so that the rows of
// every other set still go into the one INSERT.
class SOReadableParameterSets : public DSI::IParameterSetIterator {
public:
    SOReadableParameterSets(DSI::IParameterSetIterator& sets, SOParameterSetOutcomes& outcomes)
        : m_sets(sets), m_outcomes(outcomes) {}

    bool MoveToNextSet() override {
        for (;;) {
            try {
                if (!m_sets.MoveToNextSet()) {
                    return false;
                }
                m_read.push_back(m_sets.GetCurrentSet());
                return true;
            } catch (Support::ErrorException& error) {
                m_outcomes.Failed(m_sets.GetCurrentSet(), error);
            }
        }
    }
    DSI::ParameterList& GetParameters() override { return m_sets.GetParameters(); }
    uint64_t GetCurrentSet() override { return m_sets.GetCurrentSet(); }
    uint64_t GetSetCount() override { return m_sets.GetSetCount(); }
    bool IsEmpty() override { return m_sets.IsEmpty(); }

    const std::vector<uint64_t>& ReadSets() const { return m_read; }

private:
    DSI::IParameterSetIterator& m_sets;
    SOParameterSetOutcomes& m_outcomes;
    std::vector<uint64_t> m_read;
};

}  // namespace

SOQueryExecutor::SOQueryExecutor(const std::string& text, SOStatement& statement,
                                 SOConnectionSettings& settings, SOCurrentDatabaseManager& databaseManager)
    : m_text(text),
      m_statement(statement),
      m_settings(settings),
      m_databaseManager(databaseManager),
      m_client(statement.GetClient()),
      m_noResultSet(SOHiveResultSetUtilities::ReturnsNoResultSet(text)),
      m_results(new SOExecutionResults()) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "SOQueryExecutor");
    if (m_noResultSet) {
        m_results->AddResult(Support::AutoPtr<DSI::IResult>(new SOEmptyRowCountResult()));
        return;
    }
    PrepareContextWithResultSet();
}

SOQueryExecutor::SOQueryExecutor(Support::AutoPtr<SQLEngine::AEStatements> statements,
                                 Support::AutoPtr<SOSQLizer> sqlizer, const std::string& hiveQL,
                                 SOStatement& statement,
                                 Support::SharedPtr<SQLEngine::DSIExtDataEngineContext> engineContext,
                                 SOConnectionSettings& settings, SOCurrentDatabaseManager& databaseManager,
                                 const std::string* untranslated)
    : m_text(hiveQL),
      m_statement(statement),
      m_settings(settings),
      m_databaseManager(databaseManager),
      m_client(statement.GetClient()),
      m_noResultSet(SOHiveResultSetUtilities::ReturnsNoResultSet(hiveQL)),
      m_statements(std::move(statements)),
      m_sqlizer(std::move(sqlizer)),
      m_engineContext(std::move(engineContext)),
      m_untranslated(untranslated != nullptr ? new std::string(*untranslated) : nullptr),
      m_parameterCount(static_cast<uint16_t>(m_engineContext->GetParameters().size())),
      m_results(new SOExecutionResults()) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "SOQueryExecutor");
    m_sqlizer->SetPushedParamData(&m_pushedData);
    if (m_noResultSet) {
        m_results->AddResult(Support::AutoPtr<DSI::IResult>(new SOEmptyRowCountResult()));
        return;
    }
    // The engine's columns carry the application's names and count: the generated text names its
    // columns with aliases of its own and may select more (the keys of its ORDER BY).
    SQLEngine::AEStatement* root = m_statements->GetStatement(0);
    if (root->GetNodeType() == SQLEngine::AE_NT_QUERY) {
        Support::AutoPtr<DSI::IColumns> columns = root->GetAsQuery()->GetColumns();
        m_engineColumns = SOHiveResultSetUtilities::CloneColumns(*columns);
        m_resultColumns.givenColumns = m_engineColumns.get();
        m_resultColumns.givenColumnsExact = m_sqlizer->WroteStarSelectList();
    }
    PrepareContextWithResultSet();
}

SOQueryExecutor::~SOQueryExecutor() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "~SOQueryExecutor");
    // The result sets stop their prefetch threads before the contexts those threads read go.
    m_results.reset();
    m_preparedContext.reset();
    m_sqlizer.reset();
}

void SOQueryExecutor::PrepareContextWithResultSet() {
    m_preparedContext =
        m_client.CreateQueryContext(m_text, &m_cancelFlag, false, &m_resultColumns, m_untranslated.get());
    Support::AutoPtr<SOResultSet> result(new SOResultSet(*m_preparedContext, m_statement, m_settings));
    m_preparedResult = result.get();
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(result.release()));
}

void SOQueryExecutor::PopulateParameters(DSI::IParameterRegistrar* registrar) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "PopulateParameters");
    if (m_engineContext.IsNull()) {
        return;
    }
    const std::vector<SQLEngine::AEParameter*>& parameters = m_engineContext->GetParameters();
    if (!parameters.empty() && m_preparedContext) {
        // A text with markers cannot be probed for its columns on the server.
        m_preparedContext->hasParameters = true;
    }
    for (SQLEngine::AEParameter* parameter : parameters) {
        const Support::SqlTypeMetadata& type = *parameter->GetMetadata();
        DSI::IParameterSource* slot = registrar->RegisterParameter(parameter->GetParameterIndex());
        const DSI::DSIColumnMetadata* column = parameter->GetColumnMetadata();
        if (column != nullptr && !column->m_isUnnamed) {
            slot->SetName(column->m_name);
            slot->SetUnnamed(false);
        }
        slot->SetSqlType(type.GetSqlType());
        slot->SetUnsigned(type.IsUnsigned());
        slot->SetParameterType(static_cast<int16_t>(parameter->GetInputOutputType()));
        slot->SetLength(static_cast<int32_t>(std::min<uint64_t>(type.GetLength(), INT32_MAX)));
        slot->SetPrecision(type.GetPrecision());
        slot->SetScale(type.GetScale());
    }
}

void SOQueryExecutor::CancelExecute() {
    m_cancelFlag.store(true, std::memory_order_relaxed);
    m_pushedData.RequestClear();
}

void SOQueryExecutor::ClearCancel() {
    m_cancelFlag.store(false, std::memory_order_relaxed);
}

void SOQueryExecutor::PushParamData(uint64_t set, DSI::IParameterSource* source) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "PushParamData");
    SQLEngine::DSIExtOperationTracker::OperationHandle operation = m_pushedData.AddOperation();
    m_pushedData.AddChunk(set, *source);
}

void SOQueryExecutor::FinalizePushedParamData() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass,
                                              "FinalizePushedParamData");
    SQLEngine::DSIExtOperationTracker::OperationHandle operation = m_pushedData.AddOperation();
    m_pushedData.FinalizeChunks();
}

void SOQueryExecutor::Execute(Support::IWarningListener* warningListener, DSI::IParameterSetIterator* inputs,
                              DSI::IParameterSetIterator*, DSI::IParameterSetStatus* statuses) {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "Execute");
    // The pieces sent for this execution stay until it ends, then go.
    SQLEngine::DSIExtOperationTracker::OperationHandle operation = m_pushedData.AddOperation();
    m_pushedData.RequestClear();
    if (m_parameterCount > 0 && inputs != nullptr && !inputs->IsEmpty()) {
        ExecuteParameterSets(warningListener, *inputs, statuses);
    } else if (m_noResultSet) {
        RunWithoutResultSet(m_text);
    } else if (!m_preparedContext || m_preparedContext->spent ||
               (m_preparedContext->executed && m_preparedResult != nullptr &&
                m_preparedResult->HasStartedFetching())) {
        // A run with parameter sets replaced the prepared result, its result was refused, or rows were
        // read: start over on a fresh context rather than the old one reset, which closes its server
        // operation when it goes, after the old result set has stopped its prefetch thread.
        m_results.reset(new SOExecutionResults());
        m_preparedResult = nullptr;
        PrepareContextWithResultSet();
        m_client.Execute(*m_preparedContext);
    } else if (!m_preparedContext->executed) {
        m_client.Execute(*m_preparedContext);
    }
    m_results->Reset();
}

void SOQueryExecutor::ExecuteParameterSets(Support::IWarningListener* warningListener,
                                           DSI::IParameterSetIterator& inputs,
                                           DSI::IParameterSetStatus* statuses) {
    // The result sets go before the contexts they read.
    m_results.reset(new SOExecutionResults());
    m_preparedResult = nullptr;
    m_preparedContext.reset();
    if (m_sqlizer->IsInsertValues()) {
        ExecuteInsertValues(warningListener, inputs, statuses);
        return;
    }
    SOParameterSetOutcomes outcomes(warningListener, statuses);
    std::vector<DSI::IParameterSource*> sources;
    for (;;) {
        uint64_t set = 0;
        try {
            if (!inputs.MoveToNextSet()) {
                break;
            }
            set = inputs.GetCurrentSet();
            if (m_cancelFlag.load(std::memory_order_relaxed)) {
                throw DSI::OperationCanceledException(kQueryExecutorComponent, u"QuarnQueryCancelled");
            }
            sources.clear();
            inputs.GetParameters().CopyTo(sources);
            ExecuteOneSet(sources, set);
            outcomes.Succeeded(set);
        } catch (Support::ErrorException& error) {
            outcomes.Failed(set != 0 ? set : inputs.GetCurrentSet(), error);
        }
    }
    outcomes.Report();
}

void SOQueryExecutor::ExecuteOneSet(std::vector<DSI::IParameterSource*>& sources, uint64_t set) {
    std::string text;
    m_sqlizer->in_paramSources(&sources, set);
    try {
        m_sqlizer->Generate(text);
    } catch (...) {
        m_sqlizer->in_paramSources(nullptr);
        throw;
    }
    m_sqlizer->in_paramSources(nullptr);
    if (m_noResultSet) {
        RunWithoutResultSet(text);
        m_results->AddResult(Support::AutoPtr<DSI::IResult>(new SOEmptyRowCountResult()));
        return;
    }
    // The untranslated text still holds the markers, whose values only the generated text carries: a
    // server that refuses this text must say why, not refuse the markers.
    Support::AutoPtr<SOHiveQueryContext> context =
        m_client.CreateQueryContext(text, &m_cancelFlag, false, &m_resultColumns, nullptr);
    context->hasParameters = true;
    // A HiveServer1 connection holds the rows of its last statement only: running the next set there
    // would replace the rows of this one before the application read them. There every set after the
    // first runs when the application reaches its result; its text, values included, is fixed now.
    const bool runOnArrival =
        !QuarnUtils::IsHS2ServerType(m_settings.m_serverType) && m_results->GetResultCount() > 0;
    if (!runOnArrival) {
        m_client.Execute(*context);
    }
    Support::AutoPtr<DSI::IResult> result(new SOResultSet(*context, m_statement, m_settings));
    m_results->AddResult(std::move(result), std::move(context), runOnArrival ? &m_client : nullptr);
}

void SOQueryExecutor::ExecuteInsertValues(Support::IWarningListener* warningListener,
                                          DSI::IParameterSetIterator& inputs,
                                          DSI::IParameterSetStatus* statuses) {
    SOParameterSetOutcomes outcomes(warningListener, statuses);
    SOReadableParameterSets readable(inputs, outcomes);
    std::string text;
    try {
        m_sqlizer->GenerateInsertValues(&readable, text);
        // Nothing to insert: without values the text would carry bare markers.
        if (!readable.ReadSets().empty()) {
            RunWithoutResultSet(text);
        }
    } catch (...) {
        // The readable sets share one statement: what refuses one of them, the generator or the
        // server, refuses them all.
        for (const uint64_t set : readable.ReadSets()) {
            SetQueryExecutorStatus(statuses, set, DSI::PARAM_SET_ERROR);
        }
        outcomes.ReportAsWarnings();
        throw;
    }
    if (readable.ReadSets().empty()) {
        outcomes.Report();
        return;
    }
    for (const uint64_t set : readable.ReadSets()) {
        outcomes.Succeeded(set);
    }
    outcomes.Report();
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(new SOEmptyRowCountResult()));
}

DSI::IResults* SOQueryExecutor::GetResults() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "GetResults");
    return m_results.get();
}

uint16_t SOQueryExecutor::GetNumParams() {
    m_statement.GetLog()->LogFunctionEntrance(kQueryExecutorNamespace, kQueryExecutorClass, "GetNumParams");
    return m_parameterCount;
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
