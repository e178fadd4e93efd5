// RowBlockSorter: sorts the rows of a row-block store by an external merge sort: each block's row
// offsets are sorted in memory, then runs are merged a group at a time through a scratch store, so
// that tables larger than memory go through the swap files.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class RowBlock;
class RowBlockStore;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class ETRowComparator;

// Not stable: equal rows come out in any order.
class RowBlockSorter {
public:
    // A fan-in below 2 throws SEInvalidArgumentException: no merge could make progress.
    RowBlockSorter(uint64_t fanInLimit, ETRowComparator& comparator);
    ~RowBlockSorter();

    RowBlockSorter(const RowBlockSorter&) = delete;
    RowBlockSorter& operator=(const RowBlockSorter&) = delete;

    // On return io_store holds the sorted rows: the same store, or the scratch store that replaced it.
    // A raised cancel flag, seen before a pass, a run or a row, throws SESqlEngineException
    // "OperationCanceled"; io_store then still holds every row, in no particular order. Throws
    // ErrorException "DSIMemAllocErr" when the input cannot keep the two blocks a merge needs.
    void Sort(Support::AutoPtr<DSI::RowBlockStore>& io_store, const SECancelFlag& cancelFlag);

private:
    struct RunCursor {
        // One past the run's last row.
        uint64_t m_endRow;
        uint64_t m_row;
        // Of the current row in its block.
        uint64_t m_rowOffset;
        DSI::RowBlock* m_block;
    };

    void SortPasses(Support::AutoPtr<DSI::RowBlockStore>& io_store, const SECancelFlag& cancelFlag);
    void MergeGroup(DSI::RowBlockStore& input, DSI::RowBlockStore& output, uint64_t firstRun,
                    uint64_t runCount, uint64_t runLength, bool sortBlocks, const SECancelFlag& cancelFlag);
    // Positions the cursor on its row, sorting a block just loaded when asked to.
    void Seek(DSI::RowBlockStore& input, RunCursor& cursor, bool sortBlocks);
    void SortBlock(DSI::RowBlock& block);
    bool CursorAfter(const RunCursor& left, const RunCursor& right);

    uint64_t m_fanInLimit;
    ETRowComparator& m_comparator;
    Support::AutoPtr<DSI::RowBlockStore> m_scratch;
    std::vector<RunCursor> m_heap;
    // Reused for every block sorted in memory.
    std::vector<uint64_t> m_offsets;
};

}  // namespace Orvex::SQLEngine
