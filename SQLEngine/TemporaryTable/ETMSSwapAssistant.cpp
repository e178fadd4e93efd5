#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"

#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/ETMSBlockIterator.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETMSSwapAssistantUnit = "TemporaryTable\\ETMSSwapAssistant";
// What the memory manager accounts for a row block beyond its data.
constexpr uint64_t kBlockOverhead = 48;

}  // namespace

ETMSSwapAssistant::ETMSSwapAssistant(uint64_t blockLimit) : m_blockLimit(blockLimit) {
    if (blockLimit == 1) {
        ThrowSEInvalidArgument(kETMSSwapAssistantUnit, __LINE__);
    }
}

ETMSSwapAssistant::ETMSSwapAssistant(const ETMSSwapAssistant& other)
    : DSI::ISwapAssistant(), m_blockLimit(other.m_blockLimit) {}

ETMSSwapAssistant::~ETMSSwapAssistant() = default;

void ETMSSwapAssistant::AddBlock(DSI::RowBlock* block) {
    if (GetResidentBlock(block->m_index) != nullptr) {
        ThrowSEInvalidOperation("AddBlock", kETMSSwapAssistantUnit, __LINE__);
    }
    m_residentBlocks.emplace(block->m_index, Entry{block, false});
}

bool ETMSSwapAssistant::CanAddBlock(DSI::RowLayout* layout) {
    if (!DSI::MemoryManager::GetInstance()->CanReserve(layout->m_blockBytes + kBlockOverhead)) {
        return false;
    }
    return m_blockLimit == 0 || m_residentBlocks.size() < m_blockLimit;
}

Support::AutoPtr<DSI::ISwapAssistant> ETMSSwapAssistant::Clone() {
    return Support::AutoPtr<DSI::ISwapAssistant>(new ETMSSwapAssistant(*this));
}

uint64_t ETMSSwapAssistant::GetResidentBlockCount() {
    return m_residentBlocks.size();
}

Support::AutoPtr<DSI::IResidentBlockIterator> ETMSSwapAssistant::GetResidentBlockIterator() {
    return Support::AutoPtr<DSI::IResidentBlockIterator>(new ETMSBlockIterator(m_residentBlocks));
}

DSI::RowBlock* ETMSSwapAssistant::GetResidentBlock(uint64_t index) {
    auto found = m_residentBlocks.find(index);
    if (found == m_residentBlocks.end()) {
        return nullptr;
    }
    found->second.m_isUnpinned = false;
    if (m_lastUnpinnedIndex == index) {
        m_lastUnpinnedIndex = NO_INDEX;
    }
    return found->second.m_block;
}

void ETMSSwapAssistant::UnpinAppendBlock(DSI::RowBlock* block) {
    Unpin(block);
}

void ETMSSwapAssistant::UnpinBlock(DSI::RowBlock* block) {
    Unpin(block);
}

void ETMSSwapAssistant::Unpin(DSI::RowBlock* block) {
    if (block == nullptr) {
        return;
    }
    auto found = m_residentBlocks.find(block->m_index);
    if (found == m_residentBlocks.end() || found->second.m_isUnpinned) {
        return;
    }
    found->second.m_isUnpinned = true;
    m_lastUnpinnedIndex = block->m_index;
}

DSI::RowBlock* ETMSSwapAssistant::ReleaseBlock(uint64_t index) {
    if (GetResidentBlock(index) != nullptr) {
        ThrowSEInvalidOperation("ReleaseBlock", kETMSSwapAssistantUnit, __LINE__);
    }
    if (m_lastUnpinnedIndex != NO_INDEX) {
        auto found = m_residentBlocks.find(m_lastUnpinnedIndex);
        m_lastUnpinnedIndex = NO_INDEX;
        DSI::RowBlock* block = found->second.m_block;
        m_residentBlocks.erase(found);
        return block;
    }
    for (auto entry = m_residentBlocks.begin(); entry != m_residentBlocks.end(); ++entry) {
        if (entry->second.m_isUnpinned) {
            DSI::RowBlock* block = entry->second.m_block;
            m_residentBlocks.erase(entry);
            return block;
        }
    }
    return nullptr;
}

void ETMSSwapAssistant::Reset() {
    m_residentBlocks.clear();
    m_lastUnpinnedIndex = NO_INDEX;
}

}  // namespace Orvex::SQLEngine
