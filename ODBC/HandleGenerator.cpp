#include "ODBC/HandleGenerator.h"

#include <cassert>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

namespace {
constexpr Support::DiagState kHandleLimitExceeded = static_cast<Support::DiagState>(74);  // HY014
}

HandleGenerator::HandleGenerator(HandleValue firstValue) : m_nextValue(firstValue) {
    assert(firstValue != 0);
}

HandleValue HandleGenerator::GenerateHandle() {
    Support::CriticalSectionLock lock(m_lock);
    if (!m_releasedValues.empty()) {
        const HandleValue value = m_releasedValues.front();
        m_releasedValues.pop_front();
        return value;
    }
    // 0 here means the counter wrapped: every value has been issued.
    if (m_nextValue == 0) {
        throw Support::ErrorException(kHandleLimitExceeded, Support::ODBC_COMPONENT_ID, u"TooManyHandles");
    }
    return m_nextValue++;
}

void HandleGenerator::ReleaseHandle(HandleValue value) {
    Support::CriticalSectionLock lock(m_lock);
    m_releasedValues.push_back(value);
}

}  // namespace Orvex::ODBC
