// SqlCDataPool: the process's pool of reusable application-side values, shared by every handle.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::Support {

// Bound columns, parameters and SQLGetData take a value per call, so values are recycled instead of
// made each time. Any thread may call; the lock is held only while the free list changes.
class SqlCDataPool {
public:
    SqlCDataPool();
    SqlCDataPool(const SqlCDataPool&) = delete;
    SqlCDataPool& operator=(const SqlCDataPool&) = delete;
    ~SqlCDataPool();

    // The process's pool, made on first use; one instance even when threads race to make it.
    static SqlCDataPool& GetInstance();

    // Deletes the process's pool (driver shutdown, when no handle uses it any more); the next
    // GetInstance makes a new one.
    static void DeleteInstance();

    // A value set up for in_cType: the most recently returned one, re-typed, or a new one when none
    // is free. Throws InvalidArgumentException for a code without a C type.
    AutoPtr<SqlCData> Get(int16_t in_cType);

    // Takes the value over for reuse; io_value becomes empty. A null pointer is ignored. If the list
    // cannot grow, the exception passes through and io_value still owns the value.
    void Return(AutoPtr<SqlCData>& io_value);

private:
    CriticalSection m_lock;
    std::vector<AutoPtr<SqlCData>> m_free;
};

}  // namespace Orvex::Support
