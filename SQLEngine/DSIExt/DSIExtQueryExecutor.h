// DSIExtQueryExecutor: runs the statements the SQL engine executes itself, once per parameter set,
// through one result factory per statement; keeps data-at-execution pieces and honours cancels.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IQueryExecutor.h"
#include "SQLEngine/DSIExt/DSIExtOperationTracker.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEStatement;
class AEStatements;
class DSIExtDataEngineContext;
class DSIExtExecutorContext;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;
class ETMaterializer;
class ETResultFactory;
class ETResults;

// Only CancelExecute may arrive on another thread. Lock order: the executor's lock, then the tracker's.
class DSIExtQueryExecutor : public DSI::IQueryExecutor {
public:
    // Takes the statements; the log is borrowed. A null argument throws "InvalidArgument".
    DSIExtQueryExecutor(Support::AutoPtr<AEStatements> statements,
                        Support::SharedPtr<DSIExtDataEngineContext> context, Support::ILogger* log);
    ~DSIExtQueryExecutor() override;

    DSIExtQueryExecutor(const DSIExtQueryExecutor&) = delete;
    DSIExtQueryExecutor& operator=(const DSIExtQueryExecutor&) = delete;

    // Discards the pushed data (at once, or when the running operation ends) and refuses every further
    // operation with "OperationCanceled" until ClearCancel.
    void CancelExecute() override;
    void ClearCancel() override;
    void PopulateParameters(DSI::IParameterRegistrar* registrar) override;
    void PushParamData(uint64_t parameterSet, DSI::IParameterSource* source) override;
    // Each (set, parameter) that got pieces ends with exactly one: pieces of differing types or none
    // raise SQL error 119, pieces of a fixed-length type 117, a joined value over 4 GiB - 1 bytes 118.
    void FinalizePushedParamData() override;
    // Runs every set in order. A failing first set propagates; a later one ends the run with the
    // results so far and its error posted as a warning with the set number as row.
    void Execute(Support::IWarningListener* warningListener, DSI::IParameterSetIterator* inputs,
                 DSI::IParameterSetIterator* outputs, DSI::IParameterSetStatus* statuses) override;
    // The results of the last Execute, else those the statements report before execution. Owned by
    // the executor.
    DSI::IResults* GetResults() override;
    uint16_t GetNumParams() override;
    // A new materializer over this executor's context, for one statement or one subquery; the caller
    // owns it.
    virtual Support::AutoPtr<ETMaterializer> CreateMaterializer();

    // Makes one result factory per statement and gathers what they report before execution. Called
    // once, right after construction.
    void CreateResults();
    DSIExtExecutorContext* GetExecutorContext() const { return m_executorContext.get(); }
    // The first factory's execution-tree log; "InvalidOperation" before any Execute.
    Support::orvex_wstring GetExecutionTreeLog();

protected:
    // The factory of one statement; a test can put its own in place of the engine's choice.
    virtual Support::AutoPtr<ETResultFactory> CreateResultFactory(AEStatement* statement);

private:
    DSIExtOperationTracker::OperationHandle BeginOperation();
    void RunParameterSets(DSI::IParameterSetIterator* inputs, DSI::IParameterSetIterator* outputs,
                          DSI::IParameterSetStatus* statuses);

    // Declared so that destruction runs in reverse: pushed data first, the statements last.
    Support::AutoPtr<AEStatements> m_statements;
    Support::ILogger* m_log;
    Support::CriticalSection m_lock;
    std::vector<Support::AutoPtr<ETResultFactory>> m_resultFactories;
    Support::AutoPtr<ETResults> m_preparedResults;
    Support::AutoPtr<ETResults> m_executedResults;
    // Those of the last execution that succeeded, while a later one runs or after it failed.
    Support::AutoPtr<ETResults> m_previousResults;
    Support::AutoPtr<DSIExtExecutorContext> m_executorContext;
    Support::AutoPtr<DSIExtPassdownInformation> m_passdownInformation;
    Support::AutoPtr<DSIExtOperationHandlerFactory> m_operationHandlerFactory;
    int32_t m_parameterCount = -1;
    DSIExtOperationTracker m_tracker;
};

}  // namespace Orvex::SQLEngine
