#include "DSI/DSIResults.h"

#include <utility>

#include "DSI/IResult.h"

namespace Orvex::DSI {

DSIResults::DSIResults() = default;

DSIResults::DSIResults(size_t in_reservedCount) {
    m_results.reserve(in_reservedCount);
}

DSIResults::DSIResults(std::vector<IResult*>& io_results) {
    AppendResults(io_results);
}

DSIResults::~DSIResults() = default;

IResult* DSIResults::GetCurrentResult() {
    return m_currentIndex < m_results.size() ? m_results[m_currentIndex].get() : nullptr;
}

uint32_t DSIResults::GetResultCount() {
    return static_cast<uint32_t>(m_results.size());
}

bool DSIResults::MoveToNextResult() {
    if (m_currentIndex >= m_results.size()) {
        return false;
    }
    ++m_currentIndex;
    return m_currentIndex < m_results.size();
}

void DSIResults::Reset() {
    m_currentIndex = 0;
}

void DSIResults::AddResult(Support::AutoPtr<IResult> in_result) {
    m_results.push_back(std::move(in_result));
}

void DSIResults::RemoveResult(size_t in_index) {
    if (in_index < m_results.size()) {
        m_results.erase(m_results.begin() + static_cast<std::ptrdiff_t>(in_index));
    }
}

void DSIResults::ClearResults() {
    m_results.clear();
    m_currentIndex = 0;
}

void DSIResults::AppendResults(std::vector<IResult*>& io_results) {
    // Room first, so that a failed allocation leaves every pointer with the caller.
    m_results.reserve(m_results.size() + io_results.size());
    for (IResult* result : io_results) {
        m_results.emplace_back(result);
    }
    io_results.clear();
}

}  // namespace Orvex::DSI
