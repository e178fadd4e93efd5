#include "DSI/MemoryFileBlock.h"

namespace Orvex::DSI {

MemoryFileBlock::MemoryFileBlock(uint64_t in_size) : m_buffer(new uint8_t[in_size]()), m_size(in_size) {}

MemoryFileBlock::~MemoryFileBlock() = default;

}  // namespace Orvex::DSI
