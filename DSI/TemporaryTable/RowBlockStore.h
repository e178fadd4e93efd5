// RowBlockStore: the rows of a temporary table (or of an execution-tree row store) in fixed-layout
// blocks granted by the memory budget, with blocks given up to a swap file when the budget or the
// swap assistant says no.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class IColumn;
class IColumns;
class ISwapAssistant;
class SwapFile;

// Every block of the store is in exactly one of two lists: used (holds or may hold rows) or free
// (granted, holding none). A used block is resident (known to the swap assistant, in use while it is
// the append block or a cursor's block) or swapped (its rows only in the swap file, its object reused
// for another index). Counts change only once a block has been obtained, so a failure leaves the
// store as it was. One thread at a time; no lock is taken here.
class RowBlockStore {
public:
    // Reserves the initial blocks from the budget (all of them even above the threshold). When the limit
    // refuses some, a store that may swap goes on with the blocks it got; one that got none, or may not
    // swap, gives them back and throws DSIException "DSIMemAllocErr".
    RowBlockStore(uint64_t in_blockBytes, IColumns& in_columns, IColumn* in_bookmarkColumn,
                  uint16_t in_maxInRowLength, uint64_t in_initialBlockCount,
                  Support::AutoPtr<ISwapAssistant> in_swapAssistant);
    // The same layout and a clone of the swap assistant, no rows. The initial blocks come from the
    // budget or else from the source; "DSIMemAllocErr" when neither has them.
    RowBlockStore(RowBlockStore& in_source, uint64_t in_initialBlockCount);
    // Every block goes back to the budget; the swap file is removed.
    ~RowBlockStore();

    RowBlockStore(const RowBlockStore&) = delete;
    RowBlockStore& operator=(const RowBlockStore&) = delete;

    // Adds a zero-filled row (every cell NULL) after the last and returns its block, positioned on it.
    RowBlock* AppendRow();
    // Positions io_cursor (the caller's block, null at first) on the row, loading its block when
    // needed; true when io_cursor now points to another block. Throws "SwapInvalidRowNum" for a row
    // past the end.
    bool MoveToRow(RowBlock*& io_cursor, uint64_t in_row) {
        // A rescanned table steps through the read block's rows again and again: those need neither
        // the append block given up nor the swap assistant asked.
        if (io_cursor != nullptr && io_cursor == m_readBlock && m_appendBlock == nullptr &&
            in_row < m_rowCount && io_cursor->SeekRow(in_row)) {
            return false;
        }
        return MoveToRowOfAnyBlock(io_cursor, in_row);
    }
    // Drops every row; the blocks stay reserved, on the free list.
    void Clear();

    // Tell the swap assistant that a block is out of use.
    void ReleaseBlock(RowBlock* in_block);
    void ReleaseAppendBlock();
    void ReleaseReadBlock();

    // Tops the lists up to the initial block count from the budget; false when refused.
    bool ReserveInitialBlocks();
    // Move blocks from this store to the target's free list, swapping rows out when this store has
    // no free block; this store keeps its initial count.
    bool ReserveBlocks(RowBlockStore& io_target, uint64_t in_count);
    bool ReserveBlock(RowBlockStore& io_target);
    // Free blocks beyond the initial count go back to the budget.
    void ReleaseSurplusBlocks();
    // Every block goes back to the budget; the store is empty afterwards.
    void ReleaseAllBlocks();
    // Writes every resident block that holds rows to the swap file; with in_renumber each walked block
    // is then reset to the next index from 0. Throws "DSIMemAllocErr" when data may not go to disk.
    void FlushResidentBlocks(bool in_renumber);

    uint64_t GetRowCount() const { return m_rowCount; }
    uint64_t GetBlockCount() const { return m_blockCount; }
    uint64_t GetRowsPerBlock() const { return m_layout.m_rowsPerBlock; }
    uint64_t GetRowSize() const { return m_layout.m_rowSize; }
    // Byte offset of the column's cell within a row.
    uint64_t GetCellOffset(uint16_t in_column) const { return m_layout.m_cells[in_column].m_offset; }
    uint64_t GetResidentBlockCount();
    // Block objects the store holds, resident, reused for swapped rows, or free.
    uint64_t GetHeldBlockCount() const { return m_usedBlocks.size() + m_freeBlocks.size(); }
    RowLayout& GetLayout() { return m_layout; }
    uint64_t GetInitialBlockCount() const { return m_initialBlockCount; }
    void SetInitialBlockCount(uint64_t in_count) { m_initialBlockCount = in_count; }

private:
    bool MoveToRowOfAnyBlock(RowBlock*& io_cursor, uint64_t in_row);
    // A block for index i: a free one, a new one from the budget, or one given up by the swap assistant
    // after its rows went to the swap file. It is in the used list when returned.
    RowBlock* AcquireBlock(uint64_t in_index);
    // The block of index i, resident and in use, read back from the swap file when needed.
    RowBlock* LoadBlock(uint64_t in_index);
    // Writes a block the swap assistant gave up; when the write fails the block is resident again and
    // the error passes up.
    void WriteGivenUpBlock(SwapFile& io_swapFile, RowBlock& io_block);
    SwapFile& GetSwapFile();
    void ReleaseToBudget(std::vector<RowBlock*>& io_blocks);

    RowLayout m_layout;
    Support::AutoPtr<ISwapAssistant> m_swapAssistant;
    Support::AutoPtr<SwapFile> m_swapFile;
    uint64_t m_rowCount = 0;
    uint64_t m_blockCount = 0;
    RowBlock* m_appendBlock = nullptr;
    RowBlock* m_readBlock = nullptr;
    std::vector<RowBlock*> m_usedBlocks;
    std::vector<RowBlock*> m_freeBlocks;
    uint64_t m_initialBlockCount;
};

}  // namespace Orvex::DSI
