#include "DSI/MemoryFile.h"

#include <algorithm>
#include <cstring>

#include "DSI/DSIException.h"
#include "DSI/MemoryFileBlock.h"
#include "DSI/MemoryManager.h"
#include "DSI/ThrowInvalidArgument.h"

namespace Orvex::DSI {

namespace {

constexpr int32_t kSeekForward = 1;
constexpr int32_t kSeekBackward = 2;
constexpr int32_t kSeekFromStart = 3;
constexpr int32_t kSeekBackFromEnd = 4;

}  // namespace

MemoryFile::MemoryFile(uint64_t in_blockSize) : m_name(u"MemoryFile"), m_blockSize(in_blockSize) {
    if (in_blockSize == 0) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
}

MemoryFile::~MemoryFile() {
    ReleaseBlocks();
}

bool MemoryFile::IsOpen() const {
    return true;
}

bool MemoryFile::Flush() {
    return true;
}

const Support::orvex_wstring& MemoryFile::GetFileName() const {
    return m_name;
}

int64_t MemoryFile::GetPosition() {
    return m_position;
}

uint32_t MemoryFile::Read(void* out_buffer, uint32_t in_count) {
    if (out_buffer == nullptr || in_count == 0) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    const int64_t available = m_size - m_position;
    if (available <= 0) {
        return 0;
    }
    const uint64_t count = std::min<uint64_t>(in_count, static_cast<uint64_t>(available));
    uint8_t* out = static_cast<uint8_t*>(out_buffer);
    uint64_t position = static_cast<uint64_t>(m_position);
    uint64_t done = 0;
    while (done < count) {
        const uint64_t index = position / m_blockSize;
        const uint64_t offset = position % m_blockSize;
        if (index >= m_blocks.size() || m_blocks[index] == nullptr) {
            throw DSIException(u"SwapReadError");
        }
        const uint64_t piece = std::min(count - done, m_blockSize - offset);
        std::memcpy(out + done, m_blocks[index]->GetBuffer() + offset, piece);
        done += piece;
        position += piece;
    }
    m_position = static_cast<int64_t>(position);
    return static_cast<uint32_t>(count);
}

bool MemoryFile::Open(Support::FileOpenMode /*in_mode*/) {
    return true;
}

int64_t MemoryFile::Seek(int64_t in_offset, int32_t in_origin) {
    int64_t target = in_offset;
    bool wrapped = false;
    switch (in_origin) {
    case kSeekForward:
        wrapped = __builtin_add_overflow(m_position, in_offset, &target);
        break;
    case kSeekBackward:
        wrapped = __builtin_sub_overflow(m_position, in_offset, &target);
        break;
    case kSeekFromStart:
        break;
    case kSeekBackFromEnd:
        wrapped = __builtin_sub_overflow(m_size, in_offset, &target);
        break;
    default:
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    if (wrapped) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    if (target < 0) {
        m_position = 0;
        return -1;
    }
    m_position = target;
    return target;
}

uint32_t MemoryFile::Write(const void* in_data, uint32_t in_count) {
    if (in_data == nullptr) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
    if (in_count == 0) {
        return 0;
    }
    const uint8_t* in = static_cast<const uint8_t*>(in_data);
    uint64_t position = static_cast<uint64_t>(m_position);
    uint64_t done = 0;
    while (done < in_count) {
        const uint64_t offset = position % m_blockSize;
        MemoryFileBlock* block = ObtainBlock(position / m_blockSize);
        const uint64_t piece = std::min<uint64_t>(in_count - done, m_blockSize - offset);
        std::memcpy(block->GetBuffer() + offset, in + done, piece);
        done += piece;
        position += piece;
    }
    m_position = static_cast<int64_t>(position);
    m_size = std::max(m_size, m_position);
    return in_count;
}

void MemoryFile::Clear() {
    ReleaseBlocks();
    m_size = 0;
    m_position = 0;
}

void MemoryFile::ReleaseBlocks() {
    if (m_blocks.empty()) {
        return;
    }
    MemoryManager* manager = MemoryManager::GetInstance();
    for (MemoryFileBlock* block : m_blocks) {
        manager->ReleaseFileBlock(block);
    }
    m_blocks.clear();
}

MemoryFileBlock* MemoryFile::ObtainBlock(uint64_t in_index) {
    if (in_index < m_blocks.size() && m_blocks[in_index] != nullptr) {
        return m_blocks[in_index];
    }
    // The slot exists before the block does, so a granted block is never left without an owner.
    if (in_index >= m_blocks.size()) {
        m_blocks.resize(in_index + 1, nullptr);
    }
    MemoryFileBlock* block = MemoryManager::GetInstance()->ReserveFileBlock(m_blockSize);
    if (block == nullptr) {
        throw DSIException(u"DSIMemAllocErr");
    }
    m_blocks[in_index] = block;
    return block;
}

}  // namespace Orvex::DSI
