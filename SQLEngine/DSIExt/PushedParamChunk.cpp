#include "SQLEngine/DSIExt/PushedParamChunk.h"

#include "DSI/MemoryFileBlock.h"
#include "DSI/MemoryManager.h"

namespace Orvex::SQLEngine {

void PushedBufferRelease::operator()(DSI::MemoryFileBlock* block) const {
    DSI::MemoryManager::GetInstance()->ReleaseFileBlock(block);
}

const uint8_t* PushedParamChunk::GetBytes() const {
    return m_data == nullptr ? nullptr : m_data->GetBuffer();
}

}  // namespace Orvex::SQLEngine
