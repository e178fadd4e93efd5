#include "Driver/DataEngine/SOExecutionResults.h"

#include <utility>

#include "DSI/IResult.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"

namespace Orvex::SparkODBC {

SOExecutionResults::SOExecutionResults() = default;

SOExecutionResults::~SOExecutionResults() {
    // Each result before its operation: a result set stops its prefetch thread, which reads the
    // operation, before the operation is closed.
    for (Entry& entry : m_entries) {
        entry.result.reset();
        entry.context.reset();
    }
}

void SOExecutionResults::AddResult(Support::AutoPtr<DSI::IResult> result,
                                   Support::AutoPtr<SOHiveQueryContext> context,
                                   SOHiveClient* executeOnArrival) {
    Entry entry;
    entry.context = std::move(context);
    entry.result = std::move(result);
    entry.executeOnArrival = entry.context ? executeOnArrival : nullptr;
    m_entries.push_back(std::move(entry));
}

DSI::IResult* SOExecutionResults::GetCurrentResult() {
    return m_current < m_entries.size() ? m_entries[m_current].result.get() : nullptr;
}

uint32_t SOExecutionResults::GetResultCount() {
    return static_cast<uint32_t>(m_entries.size());
}

bool SOExecutionResults::MoveToNextResult() {
    if (m_current >= m_entries.size()) {
        return false;
    }
    Entry& left = m_entries[m_current];
    if (left.context) {
        left.result.reset();
        left.context.reset();
    }
    ++m_current;
    if (m_current >= m_entries.size()) {
        return false;
    }
    Entry& reached = m_entries[m_current];
    if (SOHiveClient* client = reached.executeOnArrival) {
        reached.executeOnArrival = nullptr;
        client->Execute(*reached.context);
    }
    return true;
}

void SOExecutionResults::Reset() {
    m_current = 0;
    while (m_current < m_entries.size() && !m_entries[m_current].result) {
        ++m_current;
    }
}

}  // namespace Orvex::SparkODBC
