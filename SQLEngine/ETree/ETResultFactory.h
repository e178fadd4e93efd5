// ETResultFactory: for one prepared statement, describes its results before execution, runs it for
// each parameter set and hands the outcome over as a result list.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/PushedParamChunk.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IParameterSource;
class IResults;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEStatement;
class DSIExtExecutorContext;

class ETResultFactory {
public:
    virtual ~ETResultFactory() = default;

    // The factory for the statement's kind. The engine has no execution road yet, so every statement
    // is refused with SQL error 133 "FeatureNotSupported", and the data source runs it by its own.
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
    // Readies a new execution; a materialized tree is dropped when the count or a description changed.
    virtual void PrepareExecution(uint64_t parameterSetCount, bool descriptionChanged) = 0;
};

}  // namespace Orvex::SQLEngine
