// SwapFile: the file a row-block store writes its given-up blocks to, and reads them back from.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TemporaryFile.h"

namespace Orvex::DSI {

class RowBlock;
class RowBlockStore;
struct RowLayout;

// Block i lies at i times the block bytes: its row-offset table followed by its rows, so only the
// last block of the file can be shorter. The file is a "swp" temporary file in the SWAPFILEPATH
// directory, readable by its owner only, kept open and removed with the object.
class SwapFile {
public:
    // Null when temporary data must stay in memory (strategy 1); otherwise a new, empty file. Errors
    // in making the file pass up.
    static Support::AutoPtr<SwapFile> Create(RowBlockStore& in_store, RowLayout& in_layout);

    SwapFile(RowBlockStore& in_store, RowLayout& in_layout);
    virtual ~SwapFile();

    SwapFile(const SwapFile&) = delete;
    SwapFile& operator=(const SwapFile&) = delete;

    // Writes the rows the block holds under its index, changed or not. Throws DSIException
    // "SwapSeekError" or "SwapWriteError".
    virtual void WriteBlock(RowBlock& in_block);
    // Throws "SwapSeekError", or "SwapReadError" for a short read of a block that is not the store's
    // last one or bytes that do not form whole rows.
    virtual void ReadBlock(uint64_t in_index, RowBlock& io_block);
    // Empties the file.
    virtual void Truncate();

private:
    void SeekToBlock(uint64_t in_index);

    RowBlockStore& m_store;
    RowLayout& m_layout;
    Support::TemporaryFile m_file;
};

}  // namespace Orvex::DSI
