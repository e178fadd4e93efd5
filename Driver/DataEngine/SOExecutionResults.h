// SOExecutionResults: the results of one execution of a query executor, in order, each with the server
// operation it reads when it has one of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DSI/IResults.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

class SOHiveClient;
class SOHiveQueryContext;

// A result that came with its own operation (one per parameter set of an array) is destroyed with it
// as soon as the position moves past it: the application can never return to it, and an array of a
// thousand sets would otherwise keep a thousand server operations, prefetch threads and row blocks
// until the next execution. A result without one (the executor's prepared result) is borrowed by the
// executor and stays.
class SOExecutionResults : public DSI::IResults {
public:
    SOExecutionResults();
    ~SOExecutionResults() override;

    SOExecutionResults(const SOExecutionResults&) = delete;
    SOExecutionResults& operator=(const SOExecutionResults&) = delete;

    // context, when given, is the operation the result reads. With executeOnArrival it has not run yet:
    // that client runs it when the position reaches the result, after the result left behind is gone.
    void AddResult(Support::AutoPtr<DSI::IResult> result,
                   Support::AutoPtr<SOHiveQueryContext> context = Support::AutoPtr<SOHiveQueryContext>(),
                   SOHiveClient* executeOnArrival = nullptr);

    DSI::IResult* GetCurrentResult() override;
    uint32_t GetResultCount() override;
    // Throws what the execution of a result that runs on arrival throws; the position stays on it.
    bool MoveToNextResult() override;
    // Back to the first result still held: those moved past that had an operation of their own are gone.
    void Reset() override;

private:
    struct Entry {
        // Declared first: the result reads it, so it goes after the result.
        Support::AutoPtr<SOHiveQueryContext> context;
        Support::AutoPtr<DSI::IResult> result;
        SOHiveClient* executeOnArrival = nullptr;
    };

    std::vector<Entry> m_entries;
    size_t m_current = 0;
};

}  // namespace Orvex::SparkODBC
