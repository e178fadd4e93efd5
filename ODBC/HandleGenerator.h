// HandleGenerator: the one source of the small integers that the application holds as ODBC handles.
#pragma once

#include <cstdint>
#include <deque>

#include "Support/CriticalSection.h"

namespace Orvex::ODBC {

// Handed to the application as the pointer-sized ODBC handle; 0 is the null handle and never issued.
using HandleValue = uint64_t;

// Shared by every registry, so no two live handles have the same value whatever their kinds.
class HandleGenerator {
public:
    // firstValue is where the counter starts (1 in the driver); it must not be 0.
    explicit HandleGenerator(HandleValue firstValue = 1);

    HandleGenerator(const HandleGenerator&) = delete;
    HandleGenerator& operator=(const HandleGenerator&) = delete;

    // Released values come back first, oldest first. Once the counter has wrapped and nothing was
    // released, throws ErrorException "TooManyHandles" (HY014).
    HandleValue GenerateHandle();

    // Hands a value back for reuse. The caller gives each value back once, and only a value it drew.
    void ReleaseHandle(HandleValue value);

private:
    Support::CriticalSection m_lock;
    std::deque<HandleValue> m_releasedValues;
    HandleValue m_nextValue;
};

}  // namespace Orvex::ODBC
