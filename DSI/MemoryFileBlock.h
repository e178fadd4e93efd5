// MemoryFileBlock: one zero-filled block of a memory file, granted from the memory budget.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::DSI {

// Only the MemoryManager makes and destroys these, so that the budget always knows about them.
class MemoryFileBlock {
public:
    explicit MemoryFileBlock(uint64_t in_size);
    ~MemoryFileBlock();

    MemoryFileBlock(const MemoryFileBlock&) = delete;
    MemoryFileBlock& operator=(const MemoryFileBlock&) = delete;

    uint8_t* GetBuffer() { return m_buffer.get(); }
    uint64_t GetSize() const { return m_size; }

private:
    Support::AutoPtr<uint8_t[]> m_buffer;
    uint64_t m_size;
};

}  // namespace Orvex::DSI
