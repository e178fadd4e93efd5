#include "SQLEngine/ETree/ETRowCountResult.h"

#include <limits>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETRowCountResultUnit = "ETRowCountResult";
}  // namespace

ETRowCountResult::ETRowCountResult(uint64_t parameterSetCount, bool isCumulative)
    : m_parameterSetCount(parameterSetCount), m_isCumulative(isCumulative) {
    if (!m_isCumulative) {
        m_rowCounts.reserve(m_parameterSetCount);
    }
}

void ETRowCountResult::AddRowCount(int64_t count) {
    if (m_isCumulative) {
        // Counts are never negative but for -1, so the sum fits the unsigned range exactly when
        // neither is unknown and it does not pass the signed maximum the count is kept in.
        if (m_cumulativeCount == -1 || count < 0 ||
            count > std::numeric_limits<int64_t>::max() - m_cumulativeCount) {
            m_cumulativeCount = -1;
        } else {
            m_cumulativeCount += count;
        }
    } else {
        m_rowCounts.push_back(count);
    }
    ++m_recordedCount;
}

bool ETRowCountResult::MarkCell(uint16_t) {
    ThrowSEInvalidOperation("MarkCell", kETRowCountResultUnit, __LINE__);
}

bool ETRowCountResult::Move(uint32_t, int64_t) {
    ThrowSEInvalidOperation("Move", kETRowCountResultUnit, __LINE__);
}

bool ETRowCountResult::RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) {
    ThrowSEInvalidOperation("RetrieveData", kETRowCountResultUnit, __LINE__);
}

void ETRowCountResult::SetCursorType(uint32_t) {
    ThrowSEInvalidOperation("SetCursorType", kETRowCountResultUnit, __LINE__);
}

int64_t ETRowCountResult::GetRowCount() {
    if (m_isCumulative) {
        return m_recordedCount > 0 ? m_cumulativeCount : -1;
    }
    return m_current < m_rowCounts.size() ? m_rowCounts[m_current] : -1;
}

DSI::IResult* ETRowCountResult::GetCurrentResult() {
    if (m_isCumulative) {
        return m_current == 0 ? this : nullptr;
    }
    return m_current < m_recordedCount ? this : nullptr;
}

uint32_t ETRowCountResult::GetResultCount() {
    return m_isCumulative ? 1u : static_cast<uint32_t>(m_recordedCount);
}

bool ETRowCountResult::MoveToNextResult() {
    if (m_isCumulative) {
        m_current = 1;
        return false;
    }
    if (m_current + 1 < m_recordedCount) {
        ++m_current;
        return true;
    }
    return false;
}

}  // namespace Orvex::SQLEngine
