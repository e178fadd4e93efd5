#include "DSI/TemporaryTable/SwapFile.h"

#include <string>

#include "DSI/DSIException.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockStore.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "DSI/TemporaryTable/SwapDirectory.h"

namespace Orvex::DSI {

Support::AutoPtr<SwapFile> SwapFile::Create(RowBlockStore& in_store, RowLayout& in_layout) {
    if (!MemoryManager::GetInstance()->CanSwap()) {
        return nullptr;
    }
    return Support::AutoPtr<SwapFile>(new SwapFile(in_store, in_layout));
}

SwapFile::SwapFile(RowBlockStore& in_store, RowLayout& in_layout)
    : m_store(in_store), m_layout(in_layout), m_file(GetSwapDirectory()) {}

SwapFile::~SwapFile() = default;

void SwapFile::SeekToBlock(uint64_t in_index) {
    const int64_t position = static_cast<int64_t>(in_index * m_layout.m_blockBytes);
    if (m_file.Seek(position, Support::FILE_SEEK_START) != position) {
        throw DSIException(u"SwapSeekError");
    }
}

void SwapFile::WriteBlock(RowBlock& in_block) {
    SeekToBlock(in_block.m_index);
    const uint64_t bytes = in_block.GetUsedBytes();
    if (bytes > UINT32_MAX ||
        m_file.Write(in_block.GetBuffer(), static_cast<uint32_t>(bytes)) != static_cast<uint32_t>(bytes)) {
        throw DSIException(u"SwapWriteError");
    }
}

void SwapFile::ReadBlock(uint64_t in_index, RowBlock& io_block) {
    SeekToBlock(in_index);
    if (m_layout.m_blockBytes > UINT32_MAX) {
        throw DSIException(u"SwapReadError");
    }
    const uint32_t wanted = static_cast<uint32_t>(m_layout.m_blockBytes);
    const uint32_t read = m_file.Read(io_block.GetBuffer(), wanted);
    const bool isLastBlock = in_index + 1 >= m_store.GetBlockCount();
    if ((!isLastBlock && read < wanted) || !io_block.LoadFromBytes(in_index, read)) {
        throw DSIException(u"SwapReadError");
    }
}

void SwapFile::Truncate() {
    m_file.Clear();
}

}  // namespace Orvex::DSI
