// IQueryExecutor: one prepared statement of a data store: its parameters, its execution and its results.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IParameterMetadataCollection;
class IParameterSetIterator;
class IParameterSetStatus;
class IParameterSource;
class IResults;

class IQueryExecutor {
public:
    virtual ~IQueryExecutor() = default;

    // May be called from another thread while Execute runs.
    virtual void CancelExecute() = 0;
    virtual void ClearCancel() = 0;
    // Registers every parameter of the statement, numbered from 1, with the collection.
    virtual void PopulateParameters(IParameterMetadataCollection* parameters) = 0;
    // Appends one piece of data-at-execution data; the source's value is copied.
    virtual void PushParamData(uint64_t parameterSet, IParameterSource* source) = 0;
    virtual void FinalizePushedParamData() = 0;
    virtual void Execute(Support::IWarningListener* warnings, IParameterSetIterator* inputs,
                         IParameterSetIterator* outputs, IParameterSetStatus* status) = 0;
    // Owned by the executor; valid until the next Execute or the executor's end.
    virtual IResults* GetResults() = 0;
    virtual uint16_t GetNumParams() = 0;
};

}  // namespace Orvex::DSI
