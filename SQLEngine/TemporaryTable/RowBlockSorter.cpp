#include "SQLEngine/TemporaryTable/RowBlockSorter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DSI/DSIException.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockStore.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/ETRowComparator.h"
#include "Support/DiagState.h"

namespace Orvex::SQLEngine {

namespace {

// A merge keeps one cursor block per run plus one to read ahead; the output appends through one.
constexpr uint64_t kInputBlocks = 2;
constexpr uint64_t kOutputBlocks = 1;
// What the sorted store keeps once the scratch store is gone.
constexpr uint64_t kResultBlocks = 3;

}  // namespace

RowBlockSorter::RowBlockSorter(uint64_t fanInLimit, ETRowComparator& comparator)
    : m_fanInLimit(fanInLimit), m_comparator(comparator) {
    if (fanInLimit < 2) {
        ThrowSEInvalidArgument("TemporaryTable\\RowBlockSorter", __LINE__);
    }
}

RowBlockSorter::~RowBlockSorter() = default;

void RowBlockSorter::SortBlock(DSI::RowBlock& block) {
    const uint64_t rows = block.m_rowCount;
    uint8_t* buffer = block.GetBuffer();
    m_offsets.resize(rows);
    std::memcpy(m_offsets.data(), buffer, rows * sizeof(uint64_t));
    m_comparator.SetLeftBase(buffer);
    m_comparator.SetRightBase(buffer);
    // Stable, as is the merge: rows with equal keys keep the order they were added in, which is how a
    // source ranks rows the keys do not tell apart (the closest type of one SQL type first).
    std::stable_sort(m_offsets.begin(), m_offsets.end(),
                     [this](uint64_t left, uint64_t right) { return m_comparator.Less(left, right); });
    std::memcpy(buffer, m_offsets.data(), rows * sizeof(uint64_t));
}

void RowBlockSorter::Seek(DSI::RowBlockStore& input, RunCursor& cursor, bool sortBlocks) {
    if (input.MoveToRow(cursor.m_block, cursor.m_row) && sortBlocks) {
        SortBlock(*cursor.m_block);
        cursor.m_block->SeekRow(cursor.m_row);
    }
    cursor.m_rowOffset = cursor.m_block->m_currentRowOffset;
}

bool RowBlockSorter::CursorAfter(const RunCursor& left, const RunCursor& right) {
    m_comparator.SetLeftBase(left.m_block->GetBuffer());
    m_comparator.SetRightBase(right.m_block->GetBuffer());
    const int32_t order = m_comparator.Compare(left.m_rowOffset, right.m_rowOffset);
    if (order != 0) {
        return order > 0;
    }
    // Equal keys: the row from the earlier run goes first.
    return left.m_row > right.m_row;
}

void RowBlockSorter::MergeGroup(DSI::RowBlockStore& input, DSI::RowBlockStore& output, uint64_t firstRun,
                                uint64_t runCount, uint64_t runLength, bool sortBlocks,
                                const SECancelFlag& cancelFlag) {
    auto after = [this](const RunCursor& left, const RunCursor& right) { return CursorAfter(left, right); };
    const uint64_t rowCount = input.GetRowCount();
    const uint64_t rowSize = input.GetRowSize();
    m_heap.clear();
    try {
        for (uint64_t j = 0; j < runCount; ++j) {
            CheckOperationCanceled(cancelFlag);
            const uint64_t first = (firstRun + j) * runLength;
            RunCursor cursor{std::min(first + runLength, rowCount), first, 0, nullptr};
            Seek(input, cursor, sortBlocks);
            m_heap.push_back(cursor);
            std::push_heap(m_heap.begin(), m_heap.end(), after);
        }
        while (!m_heap.empty()) {
            CheckOperationCanceled(cancelFlag);
            std::pop_heap(m_heap.begin(), m_heap.end(), after);
            RunCursor& cursor = m_heap.back();
            DSI::RowBlock* target = output.AppendRow();
            std::memcpy(target->GetCurrentRow(), cursor.m_block->GetBuffer() + cursor.m_rowOffset, rowSize);
            if (++cursor.m_row == cursor.m_endRow) {
                input.ReleaseBlock(cursor.m_block);
                m_heap.pop_back();
                continue;
            }
            Seek(input, cursor, sortBlocks);
            std::push_heap(m_heap.begin(), m_heap.end(), after);
        }
    } catch (...) {
        for (RunCursor& cursor : m_heap) {
            if (cursor.m_block != nullptr) {
                input.ReleaseBlock(cursor.m_block);
            }
        }
        m_heap.clear();
        throw;
    }
}

void RowBlockSorter::SortPasses(Support::AutoPtr<DSI::RowBlockStore>& io_store,
                                const SECancelFlag& cancelFlag) {
    // The input keeps only what a merge needs, so that the scratch store can take its block from the
    // input when the budget has none: other stores may hold the budget while this sort holds enough.
    io_store->SetInitialBlockCount(kInputBlocks);
    m_scratch.reset(new DSI::RowBlockStore(*io_store, kOutputBlocks));
    uint64_t runLength = io_store->GetRowsPerBlock();
    uint64_t runs = io_store->GetBlockCount();
    bool sortBlocks = true;
    while (runs > 1) {
        // A flag seen here ends the sort with an error: stopping quietly would leave the rows
        // unsorted (or, between groups, short) while the caller took them as sorted.
        CheckOperationCanceled(cancelFlag);
        DSI::RowBlockStore& input = *io_store;
        DSI::RowBlockStore& output = *m_scratch;
        input.SetInitialBlockCount(kInputBlocks);
        output.SetInitialBlockCount(kOutputBlocks);
        output.Clear();
        // The blocks the last pass wrote through come over first; the budget is asked only for what
        // the two stores together lack.
        const uint64_t held = input.GetHeldBlockCount() + output.GetHeldBlockCount();
        const uint64_t wanted = std::min({runs, m_fanInLimit, held - 1});
        output.ReserveBlocks(input, wanted);
        if (!input.ReserveInitialBlocks()) {
            throw Support::ErrorException(Support::DIAG_MEMORY_MANAGEMENT_ERROR, Support::DSI_COMPONENT_ID,
                                          u"DSIMemAllocErr");
        }
        const uint64_t groupSize = std::max<uint64_t>(2, std::min(m_fanInLimit, input.GetHeldBlockCount()));

        uint64_t groups = 0;
        for (uint64_t first = 0; first < runs; first += groupSize) {
            MergeGroup(input, output, first, std::min(groupSize, runs - first), runLength, sortBlocks,
                       cancelFlag);
            ++groups;
        }
        output.ReleaseAppendBlock();
        runLength *= groupSize;
        runs = groups;
        sortBlocks = false;
        std::swap(io_store, m_scratch);
    }
    m_scratch->SetInitialBlockCount(0);
    m_scratch->Clear();
    m_scratch->ReserveBlocks(*io_store, kResultBlocks);
    m_scratch.reset();
}

void RowBlockSorter::Sort(Support::AutoPtr<DSI::RowBlockStore>& io_store, const SECancelFlag& cancelFlag) {
    CheckOperationCanceled(cancelFlag);
    DSI::RowBlockStore& store = *io_store;
    store.ReleaseAppendBlock();
    store.ReleaseReadBlock();
    if (store.GetBlockCount() <= 1) {
        if (store.GetRowCount() != 0) {
            DSI::RowBlock* block = nullptr;
            store.MoveToRow(block, 0);
            SortBlock(*block);
            store.ReleaseBlock(block);
        }
        return;
    }
    const uint64_t initialBlocks = store.GetInitialBlockCount();
    try {
        SortPasses(io_store, cancelFlag);
    } catch (...) {
        // io_store holds the input of the pass that stopped, so every row is still there.
        m_scratch.reset();
        io_store->SetInitialBlockCount(initialBlocks);
        io_store->ReleaseAppendBlock();
        io_store->ReleaseReadBlock();
        throw;
    }
    io_store->SetInitialBlockCount(initialBlocks);
    io_store->ReserveInitialBlocks();
    io_store->ReleaseAppendBlock();
    io_store->ReleaseReadBlock();
}

}  // namespace Orvex::SQLEngine
