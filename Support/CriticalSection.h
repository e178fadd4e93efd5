// CriticalSection: the recursive lock that guards every shared object; take it through CriticalSectionLock.
#pragma once

#include <mutex>

namespace Orvex::Support {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // The holder may enter again and must leave as often as it entered.
    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

}  // namespace Orvex::Support
