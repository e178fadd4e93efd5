// ETRowCountResultFactory: the factory of a statement that reports row counts (INSERT, UPDATE, DELETE,
// CREATE and DROP of tables and indexes): one tree kept across parameter sets and executions.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETResultFactory.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETRowCountResult;
class ETRowCountStatement;

// The tree is built at the first set after a discard and re-bound for the sets after it. It is
// discarded when the set count changes, when a parameter's bound type is to be applied, when the
// statement has parameters and the last execution had one set (its optimizer may have used the value),
// and when running it threw, so that no later execution replays a half-run tree.
class ETRowCountResultFactory : public ETResultFactory {
public:
    // Null statement: "InvalidArgument". The statement stays the query executor's.
    ETRowCountResultFactory(AEStatement* statement, DSIExtExecutorContext* context, bool cumulativeRowCounts,
                            bool selectsNotBatched);
    ~ETRowCountResultFactory() override;

    Support::AutoPtr<DSI::IResults> GetMetadataResults() override;
    void ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                             const std::vector<DSI::IParameterSource*>& outputs,
                             const PushedParamSet* pushed) override;
    Support::orvex_wstring GetETreeLog() override;
    Support::AutoPtr<DSI::IResults> GetResults() override;
    void PrepareExecution(uint64_t parameterSetCount, bool descriptionChanged) override;

    // Whether a tree is kept for the next set.
    bool HasTree() const { return m_tree != nullptr; }

private:
    void Build();
    void Discard();

    AEStatement* m_statement;
    // Declared before the tree, which refers to it and so goes first.
    Support::AutoPtr<AEStatement> m_copy;
    std::vector<ETParameter*> m_parameters;
    Support::SharedPtr<ETStatement> m_root;
    ETRowCountStatement* m_tree = nullptr;
    Support::AutoPtr<ETRowCountResult> m_result;
    uint64_t m_executedSets = 0;
};

}  // namespace Orvex::SQLEngine
