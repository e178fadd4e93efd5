// MemoryFile: a binary file held in equal-sized blocks granted by the memory budget; the long-data
// cache keeps its values in one when temporary data must not go to disk.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/IBinaryFile.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class MemoryFileBlock;

// Byte p lies in block p / block size. A block that no write has reached is missing: writing past the
// end leaves skipped blocks missing, and reading them throws DSIException "SwapReadError". The file
// is always open and belongs to one owner on one thread.
class MemoryFile : public Support::IBinaryFile {
public:
    explicit MemoryFile(uint64_t in_blockSize);
    ~MemoryFile() override;

    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() const override;
    bool Flush() override;
    // "MemoryFile".
    const Support::orvex_wstring& GetFileName() const override;
    int64_t GetPosition() override;
    // Up to the end of the data; 0 there. A null buffer or a count of 0 throws InvalidArgumentException.
    uint32_t Read(void* out_buffer, uint32_t in_count) override;
    bool Open(Support::FileOpenMode in_mode) override;
    // Origins: 1 forward from the position, 2 back from it, 3 from the start, 4 back from the end of the
    // data; any other throws InvalidArgumentException. A position below 0 answers -1 and moves to 0.
    int64_t Seek(int64_t in_offset, int32_t in_origin) override;
    // Always all of it when it returns. A null buffer throws InvalidArgumentException; a block the
    // budget refuses throws DSIException "DSIMemAllocErr", leaving position and size as they were.
    uint32_t Write(const void* in_data, uint32_t in_count) override;

    // Gives every block back to the budget and empties the file.
    void Clear();

private:
    void ReleaseBlocks();
    // Block i, granted by the budget when missing.
    MemoryFileBlock* ObtainBlock(uint64_t in_index);

    std::vector<MemoryFileBlock*> m_blocks;
    Support::orvex_wstring m_name;
    int64_t m_position = 0;
    int64_t m_size = 0;
    uint64_t m_blockSize;
};

}  // namespace Orvex::DSI
