// PushedParamChunk: one piece of a data-at-execution parameter value as the application sent it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Orvex::DSI {
class MemoryFileBlock;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

// Gives a pushed buffer back to the memory manager that granted it.
struct PushedBufferRelease {
    void operator()(DSI::MemoryFileBlock* block) const;
};

// The bytes live in a block granted by the memory manager, so that what applications push counts
// against the driver's memory budget. A NULL value or an empty piece has no block.
struct PushedParamChunk {
    int16_t m_sqlType = 0;
    uint64_t m_length = 0;
    std::unique_ptr<DSI::MemoryFileBlock, PushedBufferRelease> m_data;
    bool m_isNull = false;

    const uint8_t* GetBytes() const;
};

// Pushed data of one parameter set: parameter number (from 1) to its pieces in push order.
using PushedParamSet = std::map<uint16_t, std::vector<PushedParamChunk>>;

}  // namespace Orvex::SQLEngine
