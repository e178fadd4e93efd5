// ISwapAssistant: decides for a row-block store which of its blocks stay in memory and which one is
// given up when another is needed. The execution tree supplies the implementations.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class IResidentBlockIterator;
class RowBlock;
struct RowLayout;

// A resident block is in use while it is a store's append block or a cursor's block; only a block
// out of use may be given up. The assistant never owns the blocks.
class ISwapAssistant {
public:
    virtual ~ISwapAssistant() = default;

    // Registers a resident block, in use, under its index.
    virtual void AddBlock(RowBlock* in_block) = 0;
    // Whether one more block of the layout may be kept in memory, by the budget and any cap.
    virtual bool CanAddBlock(RowLayout* in_layout) = 0;
    // The same cap and no blocks.
    virtual Support::AutoPtr<ISwapAssistant> Clone() = 0;
    virtual uint64_t GetResidentBlockCount() = 0;
    virtual Support::AutoPtr<IResidentBlockIterator> GetResidentBlockIterator() = 0;
    // The resident block of that index, now in use; null when it is not resident.
    virtual RowBlock* GetResidentBlock(uint64_t in_index) = 0;
    // Mark a resident block as out of use; nothing for a block that is not resident.
    virtual void UnpinAppendBlock(RowBlock* in_block) = 0;
    virtual void UnpinBlock(RowBlock* in_block) = 0;
    // Forgets and returns a resident block out of use, to be reused for in_index; null when every
    // resident block is in use.
    virtual RowBlock* ReleaseBlock(uint64_t in_index) = 0;
    // Forgets every block.
    virtual void Reset() = 0;
};

}  // namespace Orvex::DSI
