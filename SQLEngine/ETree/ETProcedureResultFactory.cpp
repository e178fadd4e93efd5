#include "SQLEngine/ETree/ETProcedureResultFactory.h"

#include <utility>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IColumns.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ETree/ETProcedureResult.h"
#include "SQLEngine/ETree/ETRowCountResult.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETProcedureResultFactoryUnit = "ETProcedureResultFactory";

ETProcedure& ProcedureNodeOf(ETProcedureCall& call) {
    // The call takes no child but a procedure node.
    return static_cast<ETProcedure&>(*call.GetProcedureNode());
}

}  // namespace

ETProcedureResultFactory::ETProcedureResultFactory(AEProcedureCall* call, DSIExtExecutorContext* context,
                                                   bool cumulativeRowCounts, bool selectsNotBatched)
    : ETResultFactory(context, cumulativeRowCounts, selectsNotBatched), m_call(call) {
    if (m_call == nullptr) {
        ThrowSEInvalidArgument(kETProcedureResultFactoryUnit, __LINE__);
    }
}

ETProcedureResultFactory::~ETProcedureResultFactory() = default;

int32_t ETProcedureResultFactory::GetFirstResultType() {
    DSI::IResults* results = m_call->GetOperand()->GetProcedure()->GetResults();
    if (results == nullptr) {
        return -1;
    }
    results->Reset();
    DSI::IResult* first = results->GetCurrentResult();
    return first == nullptr ? -1 : first->GetResultType();
}

Support::SharedPtr<DSIExtProcedure> ETProcedureResultFactory::OpenProcedureAgain() {
    DSIExtProcedure* prepared = m_call->GetOperand()->GetProcedure();
    Support::orvex_wstring catalog;
    Support::orvex_wstring schema;
    Support::orvex_wstring name;
    prepared->GetCatalogName(catalog);
    prepared->GetSchemaName(schema);
    prepared->GetProcedureName(name);
    Support::SharedPtr<DSIExtProcedure> procedure =
        GetExecutorContext()->GetDataEngineContext()->GetDataEngine()->OpenProcedure(catalog, schema, name);
    if (!procedure) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::StoredProcedureNotFound), {name});
    }
    return procedure;
}

Support::AutoPtr<DSI::IResults> ETProcedureResultFactory::GetMetadataResults() {
    const int32_t type = GetFirstResultType();
    if (type == -1) {
        return Support::AutoPtr<DSI::IResults>(new DSI::DSIResults());
    }
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    if (type == DSI::RESULT_TYPE_ROW_SET) {
        results->AddResult(CreateMetadataResult(m_call->GetOperand()->GetColumnsView()));
    } else {
        results->AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(0)));
    }
    return results;
}

void ETProcedureResultFactory::PrepareExecution(uint64_t parameterSetCount, bool) {
    if (parameterSetCount == 0) {
        ThrowSEInvalidArgument(kETProcedureResultFactoryUnit, __LINE__);
    }
    SetParameterSetCount(parameterSetCount);
    m_results.reset();
    m_rowCounts = nullptr;
    m_tree = Support::SharedPtr<ETProcedureCall>();
    m_copies.BeginExecution();
}

void ETProcedureResultFactory::EndSucceededExecution() {
    m_copies.EndSucceededExecution();
}

void ETProcedureResultFactory::ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                                                   const std::vector<DSI::IParameterSource*>& outputs,
                                                   const PushedParamSet* pushed) {
    UpdateParameters(inputs, outputs, pushed, m_results == nullptr);

    // The rows of every set stay to be read after the last set ran, and a procedure's run replaces the
    // results of its previous run: each set after the first that gave rows runs an object of its own.
    Support::AutoPtr<AEProcedureCall> ownCall;
    if (m_results != nullptr && m_rowCounts == nullptr) {
        ownCall.reset(m_call->Clone());
        ownCall->GetOperand()->SetProcedure(OpenProcedureAgain());
    }
    Support::AutoPtr<AEStatement> copy;
    Support::SharedPtr<ETStatement> root = BuildTree(ownCall ? *ownCall : *m_call, 1, false, copy);
    Support::SharedPtr<ETProcedureCall> tree(root->GetAsProcedureCall());
    ETProcedure& procedure = ProcedureNodeOf(*tree);
    AEStatement* built = m_copies.Add(std::move(copy));
    m_tree = tree;
    procedure.Open(0);
    LogETree(m_tree.Get());

    // A procedure makes its results when it runs, so its kind is known only now; the first set's kind
    // holds for the whole execution.
    const bool givesRows = m_results == nullptr
                               ? procedure.GetCurrentResult()->GetResultType() == DSI::RESULT_TYPE_ROW_SET
                               : m_rowCounts == nullptr;
    if (m_results == nullptr) {
        if (givesRows) {
            m_results.reset(new DSI::DSIResults(static_cast<size_t>(GetParameterSetCount())));
        } else {
            m_rowCounts = new ETRowCountResult(GetParameterSetCount(), IsRowCountCumulative());
            m_results.reset(m_rowCounts);
        }
    }
    if (givesRows) {
        static_cast<DSI::DSIResults&>(*m_results)
            .AddResult(Support::AutoPtr<DSI::IResult>(new ETProcedureResult(built, false, tree)));
    } else {
        m_rowCounts->AddRowCount(procedure.GetRowCount());
        // No result reads the earlier sets' trees, and the last one kept replaced them: only its copy
        // stays, so a long parameter array holds one copy, not one per set.
        m_copies.KeepLastOnly();
    }
}

Support::AutoPtr<DSI::IResults> ETProcedureResultFactory::GetResults() {
    if (m_results == nullptr) {
        ThrowSEInvalidOperation("GetResults", kETProcedureResultFactoryUnit, __LINE__);
    }
    m_rowCounts = nullptr;
    return std::move(m_results);
}

Support::orvex_wstring ETProcedureResultFactory::GetETreeLog() {
    if (m_tree.IsNull()) {
        ThrowSEInvalidOperation("GetETreeLog", kETProcedureResultFactoryUnit, __LINE__);
    }
    return ETTreeLog::GetTreeText(m_tree.Get());
}

}  // namespace Orvex::SQLEngine
