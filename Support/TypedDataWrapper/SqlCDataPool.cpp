#include "Support/TypedDataWrapper/SqlCDataPool.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "Support/CriticalSectionLock.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"

namespace Orvex::Support {

namespace {

std::atomic<SqlCDataPool*> s_instance{nullptr};
// Only orders the pool's creation and deletion; the pool's own lock guards its list.
std::mutex s_instanceMutex;

}  // namespace

SqlCDataPool::SqlCDataPool() = default;

SqlCDataPool::~SqlCDataPool() = default;

SqlCDataPool& SqlCDataPool::GetInstance() {
    if (SqlCDataPool* pool = s_instance.load(std::memory_order_acquire)) {
        return *pool;
    }
    std::lock_guard<std::mutex> guard(s_instanceMutex);
    SqlCDataPool* pool = s_instance.load(std::memory_order_relaxed);
    if (pool == nullptr) {
        pool = new SqlCDataPool();
        s_instance.store(pool, std::memory_order_release);
    }
    return *pool;
}

void SqlCDataPool::DeleteInstance() {
    std::lock_guard<std::mutex> guard(s_instanceMutex);
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

AutoPtr<SqlCData> SqlCDataPool::Get(int16_t in_cType) {
    AutoPtr<SqlCData> value;
    {
        CriticalSectionLock lock(m_lock);
        if (!m_free.empty()) {
            value = std::move(m_free.back());
            m_free.pop_back();
        }
    }
    if (!value) {
        return AutoPtr<SqlCData>(new SqlCData(in_cType));
    }
    // Re-typing runs outside the lock: it is per-value work that other threads need not wait for.
    value->Reset();
    SqlCTypeMetadataInitializer::ResetCTypeMetadata(in_cType, value->GetMetadata());
    return value;
}

void SqlCDataPool::Return(AutoPtr<SqlCData>& io_value) {
    if (!io_value) {
        return;
    }
    CriticalSectionLock lock(m_lock);
    // push_back gives the strong guarantee and moves only after it has the room, so a failed growth
    // leaves both the list and io_value as they were.
    m_free.push_back(std::move(io_value));
}

}  // namespace Orvex::Support
