#include "DSI/TemporaryTable/RowBlockStore.h"

#include <algorithm>
#include <new>
#include <utility>

#include "DSI/DSIException.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/IResidentBlockIterator.h"
#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/SwapFile.h"
#include "Support/DiagState.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

namespace {

// A memory-management error (HY013), as the sort reports its own refusal, rather than a general one.
DSIException OutOfMemory() {
    return DSIException(Support::DIAG_MEMORY_MANAGEMENT_ERROR, u"DSIMemAllocErr");
}

}  // namespace

RowBlockStore::RowBlockStore(uint64_t in_blockBytes, IColumns& in_columns, IColumn* in_bookmarkColumn,
                             uint16_t in_maxInRowLength, uint64_t in_initialBlockCount,
                             Support::AutoPtr<ISwapAssistant> in_swapAssistant)
    : m_layout(in_columns, in_bookmarkColumn, in_maxInRowLength, in_blockBytes),
      m_swapAssistant(std::move(in_swapAssistant)),
      m_initialBlockCount(in_initialBlockCount) {
    MemoryManager* manager = MemoryManager::GetInstance();
    if (in_initialBlockCount == 0 ||
        manager->ReserveRowBlocks(in_initialBlockCount, &m_layout, m_freeBlocks)) {
        return;
    }
    // Other stores may hold the budget. A store that may swap starts with whatever blocks it got: it
    // appends and reads through one block, and asks for more only where it pins two at once, where a
    // refusal fails just as cleanly as here. Without a single block it cannot work at all.
    if (manager->CanSwap() && !m_freeBlocks.empty()) {
        return;
    }
    ReleaseToBudget(m_freeBlocks);
    throw OutOfMemory();
}

RowBlockStore::RowBlockStore(RowBlockStore& in_source, uint64_t in_initialBlockCount)
    : m_layout(in_source.m_layout),
      m_swapAssistant(in_source.m_swapAssistant->Clone()),
      m_initialBlockCount(in_initialBlockCount) {
    try {
        if (in_initialBlockCount == 0 ||
            MemoryManager::GetInstance()->ReserveRowBlocks(in_initialBlockCount, &m_layout, m_freeBlocks) ||
            in_source.ReserveBlocks(*this, in_initialBlockCount)) {
            return;
        }
    } catch (...) {
        // No destructor runs for a store that was never made: the blocks taken so far go back here.
        ReleaseToBudget(m_freeBlocks);
        throw;
    }
    ReleaseToBudget(m_freeBlocks);
    throw OutOfMemory();
}

RowBlockStore::~RowBlockStore() {
    ReleaseAllBlocks();
}

RowBlock* RowBlockStore::AcquireBlock(uint64_t in_index) {
    // Room first, so that no granted block can be left without a list.
    m_usedBlocks.reserve(m_usedBlocks.size() + 1);
    if (!m_freeBlocks.empty()) {
        RowBlock* block = m_freeBlocks.back();
        m_freeBlocks.pop_back();
        block->Reset(in_index);
        m_usedBlocks.push_back(block);
        return block;
    }
    MemoryManager* manager = MemoryManager::GetInstance();
    if (m_swapAssistant->CanAddBlock(&m_layout)) {
        if (RowBlock* block = manager->ReserveRowBlock(in_index, &m_layout)) {
            m_usedBlocks.push_back(block);
            return block;
        }
    }
    if (m_usedBlocks.empty() || !manager->CanSwap()) {
        throw OutOfMemory();
    }
    SwapFile& swapFile = GetSwapFile();
    RowBlock* victim = m_swapAssistant->ReleaseBlock(in_index);
    if (victim == nullptr) {
        throw OutOfMemory();
    }
    WriteGivenUpBlock(swapFile, *victim);
    victim->Reset(in_index);
    return victim;
}

void RowBlockStore::WriteGivenUpBlock(SwapFile& io_swapFile, RowBlock& io_block) {
    try {
        io_swapFile.WriteBlock(io_block);
    } catch (...) {
        // Until the write succeeds the rows exist only in this block: the assistant gets it back, out
        // of use as it was, so that every row stays readable after the error.
        m_swapAssistant->AddBlock(&io_block);
        m_swapAssistant->UnpinBlock(&io_block);
        throw;
    }
}

RowBlock* RowBlockStore::LoadBlock(uint64_t in_index) {
    if (RowBlock* resident = m_swapAssistant->GetResidentBlock(in_index)) {
        return resident;
    }
    RowBlock* block = AcquireBlock(in_index);
    if (m_swapFile == nullptr) {
        // Not resident and never swapped out: the assistant lost it.
        throw DSIException(u"SwapReadError");
    }
    m_swapFile->ReadBlock(in_index, *block);
    m_swapAssistant->AddBlock(block);
    return block;
}

SwapFile& RowBlockStore::GetSwapFile() {
    if (m_swapFile == nullptr) {
        m_swapFile = SwapFile::Create(*this, m_layout);
        if (m_swapFile == nullptr) {
            throw OutOfMemory();
        }
    }
    return *m_swapFile;
}

RowBlock* RowBlockStore::AppendRow() {
    if (m_readBlock != nullptr) {
        m_swapAssistant->UnpinBlock(m_readBlock);
        m_readBlock = nullptr;
    }
    if (m_rowCount % m_layout.m_rowsPerBlock == 0) {
        if (m_appendBlock != nullptr) {
            m_swapAssistant->UnpinAppendBlock(m_appendBlock);
            m_appendBlock = nullptr;
        }
        RowBlock* block = AcquireBlock(m_blockCount);
        block->AddRow(m_rowCount);
        ++m_rowCount;
        ++m_blockCount;
        m_appendBlock = block;
        m_swapAssistant->AddBlock(block);
        return block;
    }
    if (m_appendBlock == nullptr) {
        m_appendBlock = LoadBlock((m_rowCount - 1) / m_layout.m_rowsPerBlock);
    }
    m_appendBlock->AddRow(m_rowCount);
    ++m_rowCount;
    return m_appendBlock;
}

bool RowBlockStore::MoveToRowOfAnyBlock(RowBlock*& io_cursor, uint64_t in_row) {
    if (in_row >= m_rowCount) {
        throw DSIException(u"SwapInvalidRowNum", {Support::NumberConverter::ConvertUInt64ToWString(in_row)});
    }
    if (m_appendBlock != nullptr) {
        m_swapAssistant->UnpinAppendBlock(m_appendBlock);
        m_appendBlock = nullptr;
    }
    // A block object reused for another index fails SeekRow, so a stale cursor is always reloaded.
    if (io_cursor != nullptr && io_cursor->SeekRow(in_row)) {
        m_readBlock = io_cursor;
        return false;
    }
    if (io_cursor != nullptr) {
        m_swapAssistant->UnpinBlock(io_cursor);
        io_cursor = nullptr;
    }
    RowBlock* block = LoadBlock(in_row / m_layout.m_rowsPerBlock);
    block->SeekRow(in_row);
    io_cursor = block;
    m_readBlock = block;
    return true;
}

void RowBlockStore::Clear() {
    if (m_swapFile != nullptr) {
        m_swapFile->Truncate();
    }
    m_rowCount = 0;
    m_blockCount = 0;
    ReleaseAppendBlock();
    ReleaseReadBlock();
    m_swapAssistant->Reset();
    m_freeBlocks.reserve(m_freeBlocks.size() + m_usedBlocks.size());
    while (!m_usedBlocks.empty()) {
        m_freeBlocks.push_back(m_usedBlocks.back());
        m_usedBlocks.pop_back();
    }
}

void RowBlockStore::ReleaseBlock(RowBlock* in_block) {
    if (in_block != m_readBlock) {
        m_swapAssistant->UnpinBlock(in_block);
    } else {
        ReleaseReadBlock();
    }
}

void RowBlockStore::ReleaseAppendBlock() {
    if (m_appendBlock != nullptr) {
        m_swapAssistant->UnpinAppendBlock(m_appendBlock);
        m_appendBlock = nullptr;
    }
}

void RowBlockStore::ReleaseReadBlock() {
    if (m_readBlock != nullptr) {
        m_swapAssistant->UnpinBlock(m_readBlock);
        m_readBlock = nullptr;
    }
}

bool RowBlockStore::ReserveInitialBlocks() {
    try {
        m_freeBlocks.reserve(m_initialBlockCount);
    } catch (const std::bad_alloc&) {
        return false;
    }
    MemoryManager* manager = MemoryManager::GetInstance();
    while (m_usedBlocks.size() + m_freeBlocks.size() < m_initialBlockCount) {
        if (!m_swapAssistant->CanAddBlock(&m_layout)) {
            return false;
        }
        RowBlock* block = manager->ReserveRowBlock(0, &m_layout);
        if (block == nullptr) {
            return false;
        }
        m_freeBlocks.push_back(block);
    }
    return true;
}

bool RowBlockStore::ReserveBlock(RowBlockStore& io_target) {
    if (m_usedBlocks.size() + m_freeBlocks.size() <= m_initialBlockCount) {
        return false;
    }
    try {
        io_target.m_freeBlocks.reserve(io_target.m_freeBlocks.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    RowBlock* block;
    if (!m_freeBlocks.empty()) {
        block = m_freeBlocks.back();
        m_freeBlocks.pop_back();
        block->Reset(0);
    } else {
        if (m_usedBlocks.empty() || !MemoryManager::GetInstance()->CanSwap()) {
            return false;
        }
        SwapFile& swapFile = GetSwapFile();
        // An index that is never resident, so that any block out of use may be chosen.
        block = m_swapAssistant->ReleaseBlock(m_blockCount);
        if (block == nullptr) {
            return false;
        }
        WriteGivenUpBlock(swapFile, *block);
        block->Reset(0);
        m_usedBlocks.erase(std::find(m_usedBlocks.begin(), m_usedBlocks.end(), block));
    }
    block->m_layout = &io_target.m_layout;
    io_target.m_freeBlocks.push_back(block);
    return true;
}

bool RowBlockStore::ReserveBlocks(RowBlockStore& io_target, uint64_t in_count) {
    while (io_target.m_usedBlocks.size() + io_target.m_freeBlocks.size() < in_count) {
        if (!ReserveBlock(io_target)) {
            return false;
        }
    }
    return true;
}

void RowBlockStore::ReleaseSurplusBlocks() {
    MemoryManager* manager = MemoryManager::GetInstance();
    while (m_usedBlocks.size() + m_freeBlocks.size() > m_initialBlockCount && !m_freeBlocks.empty()) {
        manager->ReleaseRowBlock(m_freeBlocks.back());
        m_freeBlocks.pop_back();
    }
}

void RowBlockStore::ReleaseAllBlocks() {
    // The assistant and the two block pointers would otherwise name freed blocks.
    m_swapAssistant->Reset();
    m_appendBlock = nullptr;
    m_readBlock = nullptr;
    m_rowCount = 0;
    m_blockCount = 0;
    ReleaseToBudget(m_usedBlocks);
    ReleaseToBudget(m_freeBlocks);
}

void RowBlockStore::ReleaseToBudget(std::vector<RowBlock*>& io_blocks) {
    if (io_blocks.empty()) {
        return;
    }
    MemoryManager* manager = MemoryManager::GetInstance();
    for (RowBlock* block : io_blocks) {
        manager->ReleaseRowBlock(block);
    }
    io_blocks.clear();
}

void RowBlockStore::FlushResidentBlocks(bool in_renumber) {
    SwapFile& swapFile = GetSwapFile();
    Support::AutoPtr<IResidentBlockIterator> blocks = m_swapAssistant->GetResidentBlockIterator();
    for (uint64_t k = 0; blocks->HasNext(); ++k) {
        RowBlock* block = blocks->Next();
        if (block->m_rowCount != 0) {
            swapFile.WriteBlock(*block);
            if (in_renumber) {
                block->Reset(k);
            }
        }
    }
}

uint64_t RowBlockStore::GetResidentBlockCount() {
    return m_swapAssistant->GetResidentBlockCount();
}

}  // namespace Orvex::DSI
