// IQueryExecutor: runs one prepared statement: its parameters, its data-at-execution pieces and its
// results.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IParameterSetIterator;
class IParameterSetStatus;
class IParameterSource;
class IResults;

class IQueryExecutor {
public:
    virtual ~IQueryExecutor() = default;

    // Asks a running execution to stop; may be called from another thread.
    virtual void CancelExecute() = 0;
    virtual void ClearCancel() = 0;
    // Runs the statement over every parameter set the input iterator yields, writing outputs through
    // the output iterator and per-set outcomes through the status. Errors are thrown.
    virtual void Execute(Support::IWarningListener* listener, IParameterSetIterator* inputs,
                         IParameterSetIterator* outputs, IParameterSetStatus* status) = 0;
    // Completes the pieces pushed so far before Execute.
    virtual void FinalizePushedParamData() = 0;
    virtual uint16_t GetNumParams() = 0;
    // Not owned by the caller.
    virtual IResults* GetResults() = 0;
    // One data-at-execution piece of the parameter for the (1-based) parameter set; the executor keeps
    // a copy and appends it to earlier pieces of the same set and parameter.
    virtual void PushParamData(uint64_t parameterSet, IParameterSource* source) = 0;
};

}  // namespace Orvex::DSI
