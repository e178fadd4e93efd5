#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IParameterRegistrar.h"
#include "DSI/IParameterSetIterator.h"
#include "DSI/IParameterSetStatus.h"
#include "DSI/IParameterSource.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/ParameterList.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETResults.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::CriticalSectionLock;
using Support::ErrorException;

namespace {

// The values of the iterator's current set.
void Collect(DSI::IParameterSetIterator* sets, std::vector<DSI::IParameterSource*>& out_sources) {
    out_sources.clear();
    if (sets != nullptr) {
        sets->GetParameters().CopyTo(out_sources);
    }
}

bool AnyDescriptionChanged(const std::vector<DSI::IParameterSource*>& sources) {
    for (DSI::IParameterSource* source : sources) {
        if (source->IsMetadataChanged()) {
            return true;
        }
    }
    return false;
}

void Advance(DSI::IParameterSetIterator* sets) {
    if (sets != nullptr) {
        sets->MoveToNextSet();
    }
}

void ReportStatus(DSI::IParameterSetStatus* statuses, uint64_t set, int32_t code) {
    if (statuses != nullptr) {
        statuses->SetStatus(set, code);
    }
}

}  // namespace

DSIExtQueryExecutor::DSIExtQueryExecutor(AutoPtr<AEStatements> statements,
                                         Support::SharedPtr<DSIExtDataEngineContext> context,
                                         Support::ILogger* log)
    : m_statements(std::move(statements)), m_log(log) {
    if (m_statements == nullptr || context.IsNull()) {
        ThrowSEInvalidArgument("DSIExtQueryExecutor", __LINE__);
    }
    DSIExtSqlDataEngine* dataEngine = context->GetDataEngine();
    m_executorContext.reset(new DSIExtExecutorContext(std::move(context), this));
    m_passdownInformation = dataEngine->CreatePassdownInformation();
    m_executorContext->SetPassdownInformation(m_passdownInformation.get());
    m_operationHandlerFactory = dataEngine->CreateOperationHandlerFactory();
    m_executorContext->SetOperationHandlerFactory(m_operationHandlerFactory.get());
}

DSIExtQueryExecutor::~DSIExtQueryExecutor() = default;

AutoPtr<ETMaterializer> DSIExtQueryExecutor::CreateMaterializer() {
    return std::make_unique<ETOrvexMaterializer>(m_executorContext.get());
}

AutoPtr<ETResultFactory> DSIExtQueryExecutor::CreateResultFactory(AEStatement* statement) {
    return ETResultFactory::CreateResultFactory(statement, m_executorContext.get());
}

void DSIExtQueryExecutor::CreateResults() {
    m_resultFactories.clear();
    m_resultFactories.reserve(m_statements->GetCount());
    if (m_preparedResults == nullptr) {
        m_preparedResults.reset(new ETResults());
    }
    m_preparedResults->Clear();
    for (size_t index = 0; index < m_statements->GetCount(); ++index) {
        AutoPtr<ETResultFactory> factory = CreateResultFactory(m_statements->GetStatement(index));
        if (factory == nullptr) {
            ThrowSELogicError("DSIExtQueryExecutor", __LINE__);
        }
        m_preparedResults->AddResults(factory->GetMetadataResults());
        m_resultFactories.push_back(std::move(factory));
    }
}

uint16_t DSIExtQueryExecutor::GetNumParams() {
    if (m_parameterCount < 0) {
        m_parameterCount =
            static_cast<int32_t>(m_executorContext->GetDataEngineContext()->GetParameters().size());
    }
    return static_cast<uint16_t>(m_parameterCount);
}

void DSIExtQueryExecutor::PopulateParameters(DSI::IParameterRegistrar* registrar) {
    if (registrar == nullptr) {
        ThrowSEInvalidArgument("DSIExtQueryExecutor", __LINE__);
    }
    for (AEParameter* parameter : m_executorContext->GetDataEngineContext()->GetParameters()) {
        Support::SqlTypeMetadata* type = parameter->GetMetadata();
        DSI::IParameterSource* record = registrar->RegisterParameter(parameter->GetParameterIndex());
        const DSI::DSIColumnMetadata* column = parameter->GetColumnMetadata();
        if (column != nullptr && !column->m_isUnnamed) {
            record->SetName(column->m_name);
            record->SetUnnamed(false);
        }
        record->SetSqlType(type->GetSqlType());
        record->SetUnsigned(type->IsUnsigned());
        record->SetParameterType(static_cast<int16_t>(parameter->GetInputOutputType()));
        record->SetLength(static_cast<int32_t>(std::min<uint64_t>(type->GetLength(), INT32_MAX)));
        record->SetPrecision(type->GetPrecision());
        record->SetScale(type->GetScale());
        record->SetNullable(static_cast<int16_t>(parameter->GetNullable()));
    }
}

DSIExtOperationTracker::OperationHandle DSIExtQueryExecutor::BeginOperation() {
    CriticalSectionLock lock(m_lock);
    CheckOperationCanceled(*m_executorContext->GetCancelFlag());
    return m_tracker.AddOperation();
}

void DSIExtQueryExecutor::CancelExecute() {
    CriticalSectionLock lock(m_lock);
    m_executorContext->SetCancel(true);
    m_tracker.RequestClear();
}

void DSIExtQueryExecutor::ClearCancel() {
    m_executorContext->SetCancel(false);
}

void DSIExtQueryExecutor::PushParamData(uint64_t parameterSet, DSI::IParameterSource* source) {
    if (source == nullptr) {
        ThrowSEInvalidArgument("DSIExtQueryExecutor", __LINE__);
    }
    DSIExtOperationTracker::OperationHandle operation = BeginOperation();
    m_tracker.AddChunk(parameterSet, *source);
}

void DSIExtQueryExecutor::FinalizePushedParamData() {
    DSIExtOperationTracker::OperationHandle operation = BeginOperation();
    m_tracker.FinalizeChunks();
}

void DSIExtQueryExecutor::Execute(Support::IWarningListener* warningListener,
                                  DSI::IParameterSetIterator* inputs, DSI::IParameterSetIterator* outputs,
                                  DSI::IParameterSetStatus* statuses) {
    if (inputs == nullptr) {
        ThrowSEInvalidArgument("DSIExtQueryExecutor", __LINE__);
    }
    DSIExtOperationTracker::OperationHandle operation = BeginOperation();
    // The results of the last execution that succeeded stay until this one does: a failed execution
    // hands out none, and the application's description of the statement still reads their columns.
    if (m_executedResults != nullptr) {
        m_previousResults = std::move(m_executedResults);
    }
    // The pieces stay until this execution ends: the bound parameters point into them.
    m_tracker.RequestClear();
    m_executorContext->SetWarningListener(warningListener);
    m_executorContext->GetDataEngineContext()->GetClock().Read();

    RunParameterSets(inputs, outputs, statuses);

    AutoPtr<ETResults> results(new ETResults());
    for (const AutoPtr<ETResultFactory>& factory : m_resultFactories) {
        results->AddResults(factory->GetResults());
    }
    results->Reset();
    m_executedResults = std::move(results);
    m_previousResults.reset();
    for (const AutoPtr<ETResultFactory>& factory : m_resultFactories) {
        factory->EndSucceededExecution();
    }
}

void DSIExtQueryExecutor::RunParameterSets(DSI::IParameterSetIterator* inputs,
                                           DSI::IParameterSetIterator* outputs,
                                           DSI::IParameterSetStatus* statuses) {
    std::vector<DSI::IParameterSource*> inputValues;
    std::vector<DSI::IParameterSource*> outputValues;
    const uint64_t setCount = inputs->GetSetCount();

    // ordinal counts the sets run; the set's own number, which statuses and diagnostics name, is the
    // iterator's, since the sets the application ignores are passed over.
    for (uint64_t ordinal = 1; ordinal <= setCount; ++ordinal) {
        try {
            if (ordinal == 1) {
                Advance(outputs);
            }
            // Moving on converts the set's values: a value that cannot be converted fails this set,
            // not the one before it.
            Advance(inputs);
            // A cancel ends the whole execution as an error, whichever set it reaches: it is never
            // turned into a warning on a run that looks successful.
            CheckOperationCanceled(*m_executorContext->GetCancelFlag());
            Collect(inputs, inputValues);
            Collect(outputs, outputValues);
            const PushedParamSet* pushed = m_tracker.GetParameterSet(inputs->GetCurrentSet());
            for (const AutoPtr<ETResultFactory>& factory : m_resultFactories) {
                if (ordinal == 1) {
                    factory->PrepareExecution(
                        setCount, AnyDescriptionChanged(inputValues) || AnyDescriptionChanged(outputValues));
                }
                factory->ExecuteParameterSet(inputValues, outputValues, pushed);
            }
            // Hands this set's output values back.
            Advance(outputs);
            ReportStatus(statuses, inputs->GetCurrentSet(), DSI::PARAM_SET_SUCCESS);
        } catch (ErrorException& error) {
            const uint64_t set = inputs->GetCurrentSet();
            ReportStatus(statuses, set, DSI::PARAM_SET_ERROR);
            if (ordinal == 1 || error.GetDiagState() == static_cast<Support::DiagState>(68)) {
                m_preparedResults->Reset();
                throw;
            }
            error.SetRowNumberIfUnknown(static_cast<int64_t>(set));
            if (m_executorContext->GetWarningListener() != nullptr) {
                m_executorContext->GetWarningListener()->PostErrorAsWarning(error);
            }
            return;
        } catch (...) {
            const uint64_t set = inputs->GetCurrentSet();
            ReportStatus(statuses, set, DSI::PARAM_SET_ERROR);
            if (ordinal == 1) {
                m_preparedResults->Reset();
                throw;
            }
            if (m_executorContext->GetWarningListener() != nullptr) {
                m_executorContext->GetWarningListener()->PostWarning(
                    Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID,
                    Support::orvex_wstring(u"GenErr"), static_cast<int64_t>(set), -1);
            }
            return;
        }
    }
}

DSI::IResults* DSIExtQueryExecutor::GetResults() {
    return m_executedResults != nullptr ? static_cast<DSI::IResults*>(m_executedResults.get())
                                        : static_cast<DSI::IResults*>(m_preparedResults.get());
}

Support::orvex_wstring DSIExtQueryExecutor::GetExecutionTreeLog() {
    if (m_executedResults == nullptr || m_resultFactories.empty()) {
        ThrowSEInvalidOperation("GetExecutionTreeLog", "DSIExtQueryExecutor", 462);
    }
    return m_resultFactories.front()->GetETreeLog();
}

}  // namespace Orvex::SQLEngine
