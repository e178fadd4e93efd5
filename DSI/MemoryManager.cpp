#include "DSI/MemoryManager.h"

#include <atomic>
#include <new>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "DSI/ThrowInvalidArgument.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::DSI {

namespace {

using Support::CriticalSection;
using Support::CriticalSectionLock;

constexpr int32_t kStrategyProperty = 18;
constexpr int32_t kLimitProperty = 19;
constexpr int32_t kThresholdPercentProperty = 23;
constexpr uint64_t kDefaultLimit = 0x40000000;
constexpr uint16_t kMemoryManagerDefaultThresholdPercent = 80;
constexpr uint64_t kRowBlockOverhead = 48;
constexpr uint64_t kFileBlockOverhead = 40;

// Made on first use, which the first caller reaches before any thread can race for the manager.
CriticalSection& ManagerLock() {
    static CriticalSection lock;
    return lock;
}

std::atomic<MemoryManager*> g_instance{nullptr};

uint64_t RowBlockCost(const RowLayout& in_layout) {
    return in_layout.m_blockBytes + kRowBlockOverhead;
}

}  // namespace

MemoryManager::MemoryManager(uint16_t in_strategy, uint64_t in_limit, uint16_t in_thresholdPercent) {
    m_strategy = IsValidStrategy(in_strategy) ? in_strategy : uint16_t{MEMORY_STRATEGY_SWAP_CAPPED};
    m_limit = in_limit == 0 ? kDefaultLimit : in_limit;
    const uint16_t percent = m_strategy == MEMORY_STRATEGY_IN_MEMORY ? 100 : in_thresholdPercent;
    // Split so that the product cannot wrap for any limit: (100q + r) * p / 100 = q * p + r * p / 100.
    m_threshold = percent < 100 ? (m_limit / 100) * percent + (m_limit % 100) * percent / 100 : m_limit;
}

MemoryManager::~MemoryManager() = default;

MemoryManager* MemoryManager::GetInstance() {
    MemoryManager* instance = g_instance.load(std::memory_order_acquire);
    if (instance != nullptr) {
        return instance;
    }
    CriticalSectionLock lock(ManagerLock());
    instance = g_instance.load(std::memory_order_relaxed);
    if (instance != nullptr) {
        return instance;
    }
    uint16_t strategy = 0;
    uint64_t limit = 0;
    uint16_t percent = kMemoryManagerDefaultThresholdPercent;
    // Without a driver (a tool that never published one, or one that has gone) the defaults hold.
    if (IDriver* driver = GetDSIDriver()) {
        if (const Support::AttributeData* value = driver->GetProperty(kStrategyProperty)) {
            strategy = value->GetUInt16Value();
        }
        if (const Support::AttributeData* value = driver->GetProperty(kLimitProperty)) {
            limit = value->GetUIntNativeValue();
        }
        if (const Support::AttributeData* value = driver->GetProperty(kThresholdPercentProperty)) {
            percent = value->GetUInt16Value();
        }
    }
    instance = new MemoryManager(strategy, limit, percent);
    g_instance.store(instance, std::memory_order_release);
    return instance;
}

void MemoryManager::SetInstance(Support::AutoPtr<MemoryManager> in_instance) {
    CriticalSectionLock lock(ManagerLock());
    MemoryManager* previous = g_instance.load(std::memory_order_relaxed);
    if (previous == in_instance.get()) {
        in_instance.release();
        return;
    }
    g_instance.store(in_instance.release(), std::memory_order_release);
    delete previous;
}

bool MemoryManager::IsValidStrategy(uint16_t in_strategy) {
    return static_cast<uint16_t>(in_strategy - 1) < 3;
}

bool MemoryManager::CanGrant(uint64_t in_bytes) const {
    return m_used < m_threshold && m_limit - m_used >= in_bytes;
}

MemoryFileBlock* MemoryManager::ReserveFileBlock(uint64_t in_size) {
    if (in_size == 0) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    CriticalSectionLock lock(ManagerLock());
    // A size near the top of the range would wrap when the overhead is added.
    if (in_size > UINT64_MAX - kFileBlockOverhead || !CanGrant(in_size + kFileBlockOverhead)) {
        return nullptr;
    }
    MemoryFileBlock* block = new (std::nothrow) MemoryFileBlock(in_size);
    if (block != nullptr) {
        m_used += in_size + kFileBlockOverhead;
    }
    return block;
}

RowBlock* MemoryManager::ReserveRowBlock(uint64_t in_index, RowLayout* in_layout) {
    CriticalSectionLock lock(ManagerLock());
    const uint64_t cost = RowBlockCost(*in_layout);
    if (!CanGrant(cost)) {
        return nullptr;
    }
    try {
        RowBlock* block = new RowBlock(in_index, in_layout);
        m_used += cost;
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool MemoryManager::ReserveRowBlocks(uint64_t in_count, RowLayout* in_layout,
                                     std::vector<RowBlock*>& io_blocks) {
    if (in_count == 0) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    CriticalSectionLock lock(ManagerLock());
    const uint64_t cost = RowBlockCost(*in_layout);
    try {
        io_blocks.reserve(io_blocks.size() + in_count);
        for (uint64_t i = 0; i < in_count; ++i) {
            if (m_limit - m_used < cost) {
                return false;
            }
            io_blocks.push_back(new RowBlock(0, in_layout));
            m_used += cost;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool MemoryManager::ReleaseFileBlock(MemoryFileBlock* in_block) {
    if (in_block == nullptr) {
        return true;
    }
    CriticalSectionLock lock(ManagerLock());
    m_used -= in_block->GetSize() + kFileBlockOverhead;
    delete in_block;
    return true;
}

bool MemoryManager::ReleaseRowBlock(RowBlock* in_block) {
    if (in_block == nullptr) {
        return true;
    }
    CriticalSectionLock lock(ManagerLock());
    m_used -= RowBlockCost(*in_block->m_layout);
    delete in_block;
    return true;
}

bool MemoryManager::CanReserve(uint64_t in_bytes) {
    if (in_bytes == 0) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    CriticalSectionLock lock(ManagerLock());
    return CanGrant(in_bytes);
}

uint16_t MemoryManager::GetStrategy() {
    return m_strategy;
}

uint64_t MemoryManager::GetResidentBlockLimit(uint64_t in_count) {
    return m_strategy == MEMORY_STRATEGY_SWAP_CAPPED ? in_count : 0;
}

bool MemoryManager::CanSwap() {
    return m_strategy != MEMORY_STRATEGY_IN_MEMORY;
}

uint64_t MemoryManager::GetUsedBytes() {
    CriticalSectionLock lock(ManagerLock());
    return m_used;
}

}  // namespace Orvex::DSI
