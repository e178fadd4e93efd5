#include "SQLEngine/ETree/ETResultSetFactory.h"

#include <utility>

#include "DSI/DSIResults.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/ETree/ETResultSet.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETResultSetFactoryUnit = "ETResultSetFactory";
}  // namespace

ETResultSetFactory::ETResultSetFactory(AEQuery* query, DSIExtExecutorContext* context,
                                       bool cumulativeRowCounts, bool selectsNotBatched)
    : ETResultFactory(context, cumulativeRowCounts, selectsNotBatched), m_query(query) {
    if (m_query == nullptr) {
        ThrowSEInvalidArgument(kETResultSetFactoryUnit, __LINE__);
    }
}

ETResultSetFactory::~ETResultSetFactory() = default;

Support::AutoPtr<DSI::IResults> ETResultSetFactory::GetMetadataResults() {
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    results->AddResult(CreateMetadataResult(m_query->GetColumns()));
    return results;
}

void ETResultSetFactory::PrepareExecution(uint64_t parameterSetCount, bool) {
    if (parameterSetCount == 0) {
        ThrowSEInvalidArgument(kETResultSetFactoryUnit, __LINE__);
    }
    SetParameterSetCount(parameterSetCount);
    m_results.reset(new DSI::DSIResults(static_cast<size_t>(parameterSetCount)));
    m_resultCount = 0;
    m_tree = Support::SharedPtr<ETQuery>();
    m_copies.BeginExecution();
}

void ETResultSetFactory::EndSucceededExecution() {
    m_copies.EndSucceededExecution();
}

void ETResultSetFactory::ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                                             const std::vector<DSI::IParameterSource*>& outputs,
                                             const PushedParamSet* pushed) {
    if (m_results == nullptr) {
        ThrowSEInvalidOperation("GetResults", kETResultSetFactoryUnit, __LINE__);
    }
    if (m_resultCount >= GetParameterSetCount()) {
        ThrowSEInvalidOperation("GetResults", kETResultSetFactoryUnit, __LINE__);
    }
    UpdateParameters(inputs, outputs, pushed, m_resultCount == 0);
    Support::AutoPtr<AEStatement> copy;
    Support::SharedPtr<ETStatement> root = BuildTree(*m_query, 1, false, copy);
    m_tree = Support::SharedPtr<ETQuery>(root->GetAsQuery());
    LogETree(m_tree.Get());
    AEStatement* built = m_copies.Add(std::move(copy));
    m_results->AddResult(Support::AutoPtr<DSI::IResult>(new ETResultSet(built, false, m_tree)));
    ++m_resultCount;
}

Support::AutoPtr<DSI::IResults> ETResultSetFactory::GetResults() {
    if (m_results == nullptr) {
        ThrowSEInvalidOperation("GetResults", kETResultSetFactoryUnit, __LINE__);
    }
    return Support::AutoPtr<DSI::IResults>(m_results.release());
}

Support::orvex_wstring ETResultSetFactory::GetETreeLog() {
    if (m_tree.IsNull()) {
        ThrowSEInvalidOperation("GetETreeLog", kETResultSetFactoryUnit, __LINE__);
    }
    return ETTreeLog::GetTreeText(m_tree.Get());
}

}  // namespace Orvex::SQLEngine
