// ETMSSwapAssistant: keeps the set of one table's resident row blocks, says whether the table may take
// another, and names the block to give up when it may not.
#pragma once

#include <cstdint>
#include <map>

#include "DSI/TemporaryTable/ISwapAssistant.h"

namespace Orvex::SQLEngine {

// The victim is the block most recently put out of use while it stays out of use, else the
// lowest-numbered block out of use: an append or an in-order scan then gives up the block it just
// left, in logarithmic time. Blocks are never owned or freed here.
class ETMSSwapAssistant : public DSI::ISwapAssistant {
public:
    struct Entry {
        DSI::RowBlock* m_block;
        bool m_isUnpinned;
    };
    using BlockMap = std::map<uint64_t, Entry>;

    // 0 leaves the decision to the memory budget alone; 1 throws SEInvalidArgumentException, since a
    // table must hold its append block and a cursor block at once.
    explicit ETMSSwapAssistant(uint64_t blockLimit);
    // The limit only: no blocks.
    ETMSSwapAssistant(const ETMSSwapAssistant& other);
    ETMSSwapAssistant& operator=(const ETMSSwapAssistant&) = delete;
    ~ETMSSwapAssistant() override;

    // Throws SEInvalidOperationException when the index is already resident.
    void AddBlock(DSI::RowBlock* block) override;
    bool CanAddBlock(DSI::RowLayout* layout) override;
    Support::AutoPtr<DSI::ISwapAssistant> Clone() override;
    uint64_t GetResidentBlockCount() override;
    // Valid while the set of resident blocks does not change.
    Support::AutoPtr<DSI::IResidentBlockIterator> GetResidentBlockIterator() override;
    DSI::RowBlock* GetResidentBlock(uint64_t index) override;
    void UnpinAppendBlock(DSI::RowBlock* block) override;
    void UnpinBlock(DSI::RowBlock* block) override;
    // Throws SEInvalidOperationException when the index asked for is itself resident.
    DSI::RowBlock* ReleaseBlock(uint64_t index) override;
    void Reset() override;

private:
    static constexpr uint64_t NO_INDEX = UINT64_MAX;

    void Unpin(DSI::RowBlock* block);

    uint64_t m_blockLimit;
    BlockMap m_residentBlocks;
    uint64_t m_lastUnpinnedIndex = NO_INDEX;
};

}  // namespace Orvex::SQLEngine
