// ETResults: the one result list the ODBC layer walks, chaining the result lists of the statements of
// one prepared text in statement order.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/IResults.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETResults : public DSI::IResults {
public:
    ETResults();
    ~ETResults() override;

    ETResults(const ETResults&) = delete;
    ETResults& operator=(const ETResults&) = delete;

    // Null when the walk is past the last list.
    DSI::IResult* GetCurrentResult() override;
    uint32_t GetResultCount() override;
    bool MoveToNextResult() override;
    void Reset() override;

    // Takes the list; a null list is refused with "InvalidArgument", since every other call walks into
    // each entry.
    void AddResults(Support::AutoPtr<DSI::IResults> results);
    void Clear();

private:
    std::vector<Support::AutoPtr<DSI::IResults>> m_results;
    size_t m_current = 0;
    // 0 means not known yet.
    uint64_t m_resultCount = 0;
};

}  // namespace Orvex::SQLEngine
