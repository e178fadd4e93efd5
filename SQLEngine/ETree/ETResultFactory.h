// ETResultFactory: for one prepared statement, describes its results before execution, runs it for
// each parameter set and hands the outcome over as a result list.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/PushedParamChunk.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IColumns;
class IParameterSource;
class IResult;
class IResults;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEParameter;
class AEStatement;
class DSIExtExecutorContext;
class ETParameter;
class ETStatement;

// One factory per statement, made when the statement is prepared. The statement it was made for never
// changes: each execution tree is built from an optimized copy, so no execution sees what an earlier
// one's optimizer or materializer did.
class ETResultFactory {
public:
    virtual ~ETResultFactory();

    ETResultFactory(const ETResultFactory&) = delete;
    ETResultFactory& operator=(const ETResultFactory&) = delete;

    // The factory for the statement's kind: a query gives result sets, a procedure call the
    // procedure's results, every other executable statement row counts. ALTER TABLE, views, GRANT,
    // REVOKE, SET CATALOG and SET SCHEMA are refused with "InvalidOperation" naming the visit.
    static Support::AutoPtr<ETResultFactory> CreateResultFactory(AEStatement* statement,
                                                                 DSIExtExecutorContext* context);

    // What the statement reports before execution; owned by the caller.
    virtual Support::AutoPtr<DSI::IResults> GetMetadataResults() = 0;
    // Runs one parameter set; pushed is null when nothing was pushed for the set.
    virtual void ExecuteParameterSet(const std::vector<DSI::IParameterSource*>& inputs,
                                     const std::vector<DSI::IParameterSource*>& outputs,
                                     const PushedParamSet* pushed) = 0;
    // "InvalidOperation" before a tree was materialized.
    virtual Support::orvex_wstring GetETreeLog() = 0;
    // Hands over the results of the last execution; "InvalidOperation" when there are none.
    virtual Support::AutoPtr<DSI::IResults> GetResults() = 0;
    // Readies a new execution of parameterSetCount sets (0 is "InvalidArgument"); a kept tree is
    // dropped when it no longer fits.
    virtual void PrepareExecution(uint64_t parameterSetCount, bool descriptionChanged) = 0;
    // The query executor has destroyed the results of the execution before the one that succeeded:
    // what only those read may go.
    virtual void EndSucceededExecution() {}

    // A result that describes a query's columns before it runs: no rows, no row count. Null columns
    // throw "InvalidArgument".
    static Support::AutoPtr<DSI::IResult> CreateMetadataResult(Support::AutoPtr<DSI::IColumns> columns);

protected:
    // cumulativeRowCounts: the connection reports one row count for all parameter sets.
    // selectsNotBatched: the connection wants a result set per parameter set, which the engine does
    // not offer: "InvalidArgument".
    ETResultFactory(DSIExtExecutorContext* context, bool cumulativeRowCounts, bool selectsNotBatched);

    DSIExtExecutorContext* GetExecutorContext() const { return m_context; }
    bool IsRowCountCumulative() const { return m_cumulativeRowCounts; }
    uint64_t GetParameterSetCount() const { return m_parameterSetCount; }
    void SetParameterSetCount(uint64_t count) { m_parameterSetCount = count; }

    // Whether the statement has dynamic parameters the application binds.
    bool HasParameters() const;

    // Brings one parameter set's values into the statement's parameters. The first form checks the
    // application's bindings against the statement (07002, HY105, HY000, the default rules) and takes
    // the types the application changed; a later form applies the default requests and values only,
    // and passes them on to the nodes of a kept tree, indexed by parameter number minus one.
    void UpdateParameters(const std::vector<DSI::IParameterSource*>& inputs,
                          const std::vector<DSI::IParameterSource*>& outputs, const PushedParamSet* pushed,
                          bool firstExecution, const std::vector<ETParameter*>* treeParameters = nullptr);

    // Copies the prepared statement, optimizes the copy for count parameter sets and materializes it.
    // With blockValues the copy's parameter values cannot be read while it is optimized, so that the
    // tree holds no value of one set. The copy is handed out: the tree refers to it.
    Support::SharedPtr<ETStatement> BuildTree(const AEStatement& prepared, uint64_t count, bool blockValues,
                                              Support::AutoPtr<AEStatement>& out_copy);
    // The execution tree of an optimized statement, through a materializer of the query executor; a
    // test can build its own.
    virtual Support::SharedPtr<ETStatement> Materialize(AEStatement* statement);

    // Appends the tree to "ETree.log" when the data engine asks for it.
    void LogETree(ETStatement* tree);

    // Tells every base table of the statement which of its columns the statement reads.
    static void MarkNeededColumns(AEStatement* statement);
    // While blocked, reading a parameter's value or default request throws
    // "CannotQueryParameterValueDuringPassdown".
    static void SetParameterValuesBlocked(AEStatement* statement, bool blocked);

private:
    void ValidateParameters(const std::vector<DSI::IParameterSource*>& inputs,
                            const std::vector<DSI::IParameterSource*>& outputs);
    void SetDefaultFlags(const std::vector<DSI::IParameterSource*>& inputs,
                         const std::vector<DSI::IParameterSource*>& outputs);
    void SetParameterValues(const std::vector<DSI::IParameterSource*>& inputs,
                            const std::vector<DSI::IParameterSource*>& outputs, const PushedParamSet* pushed,
                            bool firstExecution);
    void PassValuesToTree(const std::vector<ETParameter*>& treeParameters);
    void PropagateParameterMetadata();

    DSIExtExecutorContext* m_context;
    uint64_t m_parameterSetCount = 0;
    bool m_cumulativeRowCounts;
    bool m_selectsNotBatched;
};

}  // namespace Orvex::SQLEngine
