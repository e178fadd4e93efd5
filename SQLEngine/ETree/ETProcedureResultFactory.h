// ETProcedureResultFactory: the factory of a procedure call: per parameter set, one result over the
// procedure's rows, or one row count.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETStatementCopies.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEProcedureCall;
class DSIExtProcedure;
class ETProcedureCall;
class ETRowCountResult;

// Whether the call gives rows or a row count is what the procedure's first result is; each set runs a
// tree of its own, built from its own copy of the call.
class ETProcedureResultFactory : public ETResultFactory {
public:
    // Null call: "InvalidArgument". The call stays the query executor's.
    ETProcedureResultFactory(AEProcedureCall* call, DSIExtExecutorContext* context, bool cumulativeRowCounts,
                             bool selectsNotBatched);
    ~ETProcedureResultFactory() override;

    Support::AutoPtr<DSI::IResults> GetMetadataResults() override;
    void ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                             const std::vector<DSI::IParameterSource*>& outputs,
                             const PushedParamSet* pushed) override;
    Support::orvex_wstring GetETreeLog() override;
    Support::AutoPtr<DSI::IResults> GetResults() override;
    void PrepareExecution(uint64_t parameterSetCount, bool descriptionChanged) override;
    void EndSucceededExecution() override;

private:
    // The type of the procedure's first result, or -1 when it has none.
    int32_t GetFirstResultType();
    // A new object of the call's procedure from the data engine; a procedure gone since prepare is
    // "StoredProcedureNotFound".
    Support::SharedPtr<DSIExtProcedure> OpenProcedureAgain();

    AEProcedureCall* m_call;
    Support::AutoPtr<DSI::IResults> m_results;
    // The row-count view of m_results, when the procedure gives row counts.
    ETRowCountResult* m_rowCounts = nullptr;
    // The copies this execution's trees were built from, with row counts only the last tree's, and
    // those of the last execution that succeeded. Declared before the last tree, which refers to one of
    // them and so goes first.
    ETStatementCopies m_copies;
    Support::SharedPtr<ETProcedureCall> m_tree;
};

}  // namespace Orvex::SQLEngine
