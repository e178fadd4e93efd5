// DSIResults: the results of one execution in order, owned, with the position of the current one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DSI/IResults.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

// Only ClearResults, Reset and MoveToNextResult move the position.
class DSIResults : public IResults {
public:
    DSIResults();
    explicit DSIResults(size_t in_reservedCount);
    // Takes over every result of the vector, which is left empty.
    explicit DSIResults(std::vector<IResult*>& io_results);
    ~DSIResults() override;

    DSIResults(const DSIResults&) = delete;
    DSIResults& operator=(const DSIResults&) = delete;

    IResult* GetCurrentResult() override;
    uint32_t GetResultCount() override;
    bool MoveToNextResult() override;
    void Reset() override;

    void AddResult(Support::AutoPtr<IResult> in_result);
    // An index at or past the count does nothing.
    void RemoveResult(size_t in_index);
    void ClearResults();
    // Takes over every result of the vector, which is left empty.
    void AppendResults(std::vector<IResult*>& io_results);

private:
    std::vector<Support::AutoPtr<IResult>> m_results;
    size_t m_currentIndex = 0;
};

}  // namespace Orvex::DSI
