// ETResultSetFactory: the factory of a query: one result set per parameter set, each over a tree of its
// own.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETStatementCopies.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class DSIResults;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEQuery;
class ETQuery;

class ETResultSetFactory : public ETResultFactory {
public:
    // Null query: "InvalidArgument". The query stays the query executor's.
    ETResultSetFactory(AEQuery* query, DSIExtExecutorContext* context, bool cumulativeRowCounts,
                       bool selectsNotBatched);
    ~ETResultSetFactory() override;

    // One result that describes the query's columns.
    Support::AutoPtr<DSI::IResults> GetMetadataResults() override;
    // Each set gets a tree of its own, built from its own copy of the query.
    void ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                             const std::vector<DSI::IParameterSource*>& outputs,
                             const PushedParamSet* pushed) override;
    Support::orvex_wstring GetETreeLog() override;
    Support::AutoPtr<DSI::IResults> GetResults() override;
    void PrepareExecution(uint64_t parameterSetCount, bool descriptionChanged) override;
    void EndSucceededExecution() override;

private:
    AEQuery* m_query;
    Support::AutoPtr<DSI::DSIResults> m_results;
    uint64_t m_resultCount = 0;
    // The copies this execution's trees were built from, and those of the last one that succeeded.
    // Declared before the last tree, which refers to one of them and so goes first.
    ETStatementCopies m_copies;
    // The last tree built; the result sets built on it hold it too.
    Support::SharedPtr<ETQuery> m_tree;
};

}  // namespace Orvex::SQLEngine
