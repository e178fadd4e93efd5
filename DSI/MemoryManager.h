// MemoryManager: the one process-wide budget for the memory that temporary data holds (row blocks and
// memory-file blocks), and the strategy that says whether such data may go to disk.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class MemoryFileBlock;
class RowBlock;
struct RowLayout;

enum MemoryManagerStrategy : uint16_t {
    // Everything stays in memory: no swap files, no per-table cap, the threshold is the limit.
    MEMORY_STRATEGY_IN_MEMORY = 1,
    // Blocks that do not fit go to disk; swap assistants get the cap their creator asks for.
    MEMORY_STRATEGY_SWAP_CAPPED = 2,
    // Blocks go to disk only when the budget refuses.
    MEMORY_STRATEGY_SWAP_UNCAPPED = 3,
};

// A row block costs its layout's block bytes plus 48, a file block its size plus 40; the same cost is
// added when granted and taken off when released. Single grants need the account below the
// threshold and room up to the limit; the bulk grant a new table makes needs only the room, so a
// table can still start when the account is above the threshold. One process-wide lock guards the
// singleton and the account; a refusal is no error here.
class MemoryManager {
public:
    // An invalid strategy means strategy 2. A limit of 0 means
    // 1 GiB. Under strategy 1 the percent is 100 whatever is given; a percent of 100 or more makes the
    // threshold the limit.
    MemoryManager(uint16_t in_strategy, uint64_t in_limit, uint16_t in_thresholdPercent);
    virtual ~MemoryManager();

    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    // Made on the first call from driver properties 18 (strategy), 19 (limit) and 23 (threshold
    // percent); without a published driver the defaults apply. Errors of the driver's property lookup
    // pass up, and no instance is made then.
    static MemoryManager* GetInstance();
    // Replaces the instance, destroying the previous one unless it is the same; every block must have
    // gone back to the manager that granted it.
    static void SetInstance(Support::AutoPtr<MemoryManager> in_instance);
    static bool IsValidStrategy(uint16_t in_strategy);

    // Null when refused. A size of 0 throws InvalidArgumentException.
    virtual MemoryFileBlock* ReserveFileBlock(uint64_t in_size);
    // Null when refused.
    virtual RowBlock* ReserveRowBlock(uint64_t in_index, RowLayout* in_layout);
    // Appends up to in_count blocks of index 0; false when the limit stops it, and the blocks appended
    // before that stay in the vector and in the account for the caller to release. A count of 0
    // throws InvalidArgumentException.
    virtual bool ReserveRowBlocks(uint64_t in_count, RowLayout* in_layout, std::vector<RowBlock*>& io_blocks);
    // Null is ignored.
    virtual bool ReleaseFileBlock(MemoryFileBlock* in_block);
    virtual bool ReleaseRowBlock(RowBlock* in_block);
    // Whether a single grant of that many bytes would succeed now. 0 throws InvalidArgumentException.
    virtual bool CanReserve(uint64_t in_bytes);
    virtual uint16_t GetStrategy();
    // The cap for a swap assistant that asks for in_count resident blocks: 0 (none) under strategies
    // 1 and 3.
    virtual uint64_t GetResidentBlockLimit(uint64_t in_count);
    virtual bool CanSwap();

    uint64_t GetLimit() const { return m_limit; }
    uint64_t GetThreshold() const { return m_threshold; }
    // Bytes accounted now.
    uint64_t GetUsedBytes();

private:
    // The caller holds the lock.
    bool CanGrant(uint64_t in_bytes) const;

    uint64_t m_limit;
    uint64_t m_threshold;
    uint64_t m_used = 0;
    uint16_t m_strategy;
};

}  // namespace Orvex::DSI
