// CriticalSectionLock: holds a CriticalSection for one scope, so an exception still leaves it.
#pragma once

#include "Support/CriticalSection.h"

namespace Orvex::Support {

class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~CriticalSectionLock() { m_section.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_section;
};

}  // namespace Orvex::Support
