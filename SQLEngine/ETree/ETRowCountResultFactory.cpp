#include "SQLEngine/ETree/ETRowCountResultFactory.h"

#include <utility>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/ETree/ETRowCountResult.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETRowCountResultFactoryUnit = "ETRowCountResultFactory";
}  // namespace

ETRowCountResultFactory::ETRowCountResultFactory(AEStatement* statement, DSIExtExecutorContext* context,
                                                 bool cumulativeRowCounts, bool selectsNotBatched)
    : ETResultFactory(context, cumulativeRowCounts, selectsNotBatched), m_statement(statement) {
    if (m_statement == nullptr) {
        ThrowSEInvalidArgument(kETRowCountResultFactoryUnit, __LINE__);
    }
}

ETRowCountResultFactory::~ETRowCountResultFactory() = default;

Support::AutoPtr<DSI::IResults> ETRowCountResultFactory::GetMetadataResults() {
    Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults(1));
    results->AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(0)));
    return results;
}

void ETRowCountResultFactory::PrepareExecution(uint64_t parameterSetCount, bool descriptionChanged) {
    if (parameterSetCount == 0) {
        ThrowSEInvalidArgument(kETRowCountResultFactoryUnit, __LINE__);
    }
    if (m_tree != nullptr && (parameterSetCount != GetParameterSetCount() || descriptionChanged ||
                              (HasParameters() && GetParameterSetCount() == 1))) {
        Discard();
    }
    SetParameterSetCount(parameterSetCount);
    m_result.reset(new ETRowCountResult(parameterSetCount, IsRowCountCumulative()));
    m_executedSets = 0;
}

void ETRowCountResultFactory::ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                                                  const std::vector<DSI::IParameterSource*>& outputs,
                                                  const PushedParamSet* pushed) {
    if (m_result == nullptr) {
        ThrowSEInvalidOperation("GetResults", kETRowCountResultFactoryUnit, __LINE__);
    }
    if (m_executedSets >= GetParameterSetCount()) {
        ThrowSEInvalidOperation("GetResults", kETRowCountResultFactoryUnit, __LINE__);
    }
    if (m_tree != nullptr) {
        UpdateParameters(inputs, outputs, pushed, false, &m_parameters);
    } else {
        UpdateParameters(inputs, outputs, pushed, true);
        Build();
    }
    try {
        m_tree->Execute();
    } catch (...) {
        Discard();
        throw;
    }
    m_result->AddRowCount(m_tree->GetRowCount());
    ++m_executedSets;
}

// With several sets the parameters' values are kept out of the optimizer, since the tree serves every
// set.
void ETRowCountResultFactory::Build() {
    Discard();
    Support::SharedPtr<ETStatement> root =
        BuildTree(*m_statement, GetParameterSetCount(), GetParameterSetCount() > 1, m_copy);
    ETRowCountStatement* tree = root->GetAsRowCountStatement();
    for (const auto& [number, node] : m_copy->GetETParameters()) {
        if (number == 0 || number == AEParameter::kReturnValueNumber) {
            continue;
        }
        if (m_parameters.size() < number) {
            m_parameters.resize(number, nullptr);
        }
        m_parameters[number - 1] = node;
    }
    m_root = std::move(root);
    m_tree = tree;
    LogETree(m_tree);
}

void ETRowCountResultFactory::Discard() {
    m_tree = nullptr;
    m_root = Support::SharedPtr<ETStatement>();
    m_parameters.clear();
    m_copy.reset();
}

Support::AutoPtr<DSI::IResults> ETRowCountResultFactory::GetResults() {
    if (m_result == nullptr) {
        ThrowSEInvalidOperation("GetResults", kETRowCountResultFactoryUnit, __LINE__);
    }
    return Support::AutoPtr<DSI::IResults>(m_result.release());
}

Support::orvex_wstring ETRowCountResultFactory::GetETreeLog() {
    if (m_tree == nullptr) {
        ThrowSEInvalidOperation("GetETreeLog", kETRowCountResultFactoryUnit, __LINE__);
    }
    return ETTreeLog::GetTreeText(m_tree);
}

}  // namespace Orvex::SQLEngine
