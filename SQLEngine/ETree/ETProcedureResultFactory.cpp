#include "SQLEngine/ETree/ETProcedureResultFactory.h"

#include <utility>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IColumns.h"
#include "DSI/IResults.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/ETree/ETResult.h"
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

// The rows of one execution of the procedure: every call goes to the result the procedure node
// presents, read again whenever the cursor is opened.
class ETProcedureRowsResult : public ETResult {
public:
    explicit ETProcedureRowsResult(Support::SharedPtr<ETProcedureCall> call) : m_call(std::move(call)) {
        m_current = ProcedureNodeOf(*m_call).GetCurrentResult();
    }

    void CloseCursor() override {
        m_current->CloseCursor();
        ProcedureNodeOf(*m_call).Close();
    }
    void SetDataNeeded(uint16_t column, bool isNeeded) override {
        m_current->SetDataNeeded(column, isNeeded);
    }
    bool GetDataNeeded(uint16_t column) override { return m_current->GetDataNeeded(column); }
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override {
        return m_current->RetrieveData(column, data, offset, maxSize);
    }
    bool MarkCell(uint16_t column) override { return m_current->MarkCell(column); }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return m_current->HasRowCount(); }
    int64_t GetRowCount() override { return m_current->GetRowCount(); }
    DSI::IColumns* GetSelectColumns() override { return m_current->GetSelectColumns(); }
    void SetCursorType(uint32_t cursorType) override {
        ETProcedure& procedure = ProcedureNodeOf(*m_call);
        if (!procedure.IsOpen()) {
            procedure.Open(static_cast<int32_t>(cursorType));
        }
        m_current = procedure.GetCurrentResult();
        m_current->SetCursorType(cursorType);
    }
    bool Move(uint32_t direction, int64_t offset) override { return m_current->Move(direction, offset); }

private:
    Support::SharedPtr<ETProcedureCall> m_call;
    DSI::IResult* m_current;
};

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
    m_copies.clear();
}

void ETProcedureResultFactory::ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                                                   const std::vector<DSI::IParameterSource*>& outputs,
                                                   const PushedParamSet* pushed) {
    UpdateParameters(inputs, outputs, pushed, m_results == nullptr);
    const bool givesRows = GetFirstResultType() == DSI::RESULT_TYPE_ROW_SET;

    Support::AutoPtr<AEStatement> copy;
    Support::SharedPtr<ETStatement> root = BuildTree(*m_call, 1, false, copy);
    Support::SharedPtr<ETProcedureCall> tree(root->GetAsProcedureCall());
    ETProcedure& procedure = ProcedureNodeOf(*tree);
    m_copies.push_back(std::move(copy));
    m_tree = tree;
    procedure.Open(0);
    LogETree(m_tree.Get());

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
            .AddResult(Support::AutoPtr<DSI::IResult>(new ETProcedureRowsResult(tree)));
    } else {
        m_rowCounts->AddRowCount(procedure.GetRowCount());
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
