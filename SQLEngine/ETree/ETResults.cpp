#include "SQLEngine/ETree/ETResults.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETResults::ETResults() = default;

ETResults::~ETResults() = default;

DSI::IResult* ETResults::GetCurrentResult() {
    return m_current < m_results.size() ? m_results[m_current]->GetCurrentResult() : nullptr;
}

uint32_t ETResults::GetResultCount() {
    if (m_resultCount == 0) {
        for (const auto& results : m_results) {
            m_resultCount += results->GetResultCount();
        }
    }
    return static_cast<uint32_t>(std::min<uint64_t>(m_resultCount, std::numeric_limits<uint32_t>::max()));
}

bool ETResults::MoveToNextResult() {
    if (m_current >= m_results.size()) {
        return false;
    }
    if (m_results[m_current]->MoveToNextResult()) {
        return true;
    }
    ++m_current;
    if (m_current >= m_results.size()) {
        return false;
    }
    m_results[m_current]->Reset();
    return true;
}

void ETResults::Reset() {
    m_current = 0;
    if (!m_results.empty()) {
        m_results.front()->Reset();
    }
}

void ETResults::AddResults(Support::AutoPtr<DSI::IResults> results) {
    if (results == nullptr) {
        ThrowSEInvalidArgument("ETResults", __LINE__);
    }
    const uint32_t count = results->GetResultCount();
    m_results.push_back(std::move(results));
    m_resultCount += count;
}

void ETResults::Clear() {
    m_results.clear();
    m_current = 0;
    m_resultCount = 0;
}

}  // namespace Orvex::SQLEngine
