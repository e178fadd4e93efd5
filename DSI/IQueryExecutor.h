// IQueryExecutor: a prepared statement of the data store: it describes its parameters, runs, and
// holds the results of the last run.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class IWarningListener;
}

namespace Orvex::DSI {

class IParameterRegistrar;
class IParameterSetIterator;
class IParameterSetStatus;
class IParameterSource;
class IResults;

class IQueryExecutor {
public:
    virtual ~IQueryExecutor() = default;

    // Calls in_registrar->RegisterParameter once per parameter (numbered from 1) and describes each
    // through the returned object.
    virtual void PopulateParameters(IParameterRegistrar* in_registrar) = 0;
    // May be called from another thread while Execute runs.
    virtual void CancelExecute() = 0;
    virtual void ClearCancel() = 0;
    // One piece of data-at-execution data for (set, parameter); appended to earlier pieces of the same
    // pair. A default value the executor cannot use throws BadDefaultParamException.
    virtual void PushParamData(uint64_t in_set, IParameterSource* in_source) = 0;
    virtual void FinalizePushedParamData() = 0;
    // Runs the statement for every parameter set, writing each set's outcome through io_status.
    virtual void Execute(Support::IWarningListener* in_warningListener, IParameterSetIterator* in_inputs,
                         IParameterSetIterator* in_outputs, IParameterSetStatus* io_status) = 0;
    // Owned by the executor.
    virtual IResults* GetResults() = 0;
    virtual uint16_t GetNumParams() = 0;
};

}  // namespace Orvex::DSI
