// IBinaryFile: a seekable byte file, on disk or in memory, as the swap storage and the log use it.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class orvex_wstring;

// How a file is opened. Values 5 and 6 mean different things to the two disk files:
//   1 read; the file must exist
//   2 write; created, or emptied if it exists
//   3 write; opened, or created if missing (the constructors then move to the end)
//   4 read and write; the file must exist
//   5 TextFile: read and write, created or emptied; BinaryFile: read and write, opened or created
//   6 TextFile: read and write, opened or created; BinaryFile: read only, opened or created
// Any other value is rejected with "UnrecognizedOpenMode".
enum FileOpenMode : int32_t {
    FILE_OPEN_READ = 1,
    FILE_OPEN_WRITE_NEW = 2,
    FILE_OPEN_APPEND = 3,
    FILE_OPEN_READ_WRITE = 4,
    FILE_OPEN_MODE_5 = 5,
    FILE_OPEN_MODE_6 = 6,
};

// Seek origins; any value other than these two counts from the current position.
enum FileSeekOrigin : int32_t {
    FILE_SEEK_CURRENT = 0,
    FILE_SEEK_START = 3,
    FILE_SEEK_END = 4,
};

class IBinaryFile {
public:
    virtual ~IBinaryFile() = default;

    virtual bool IsOpen() const = 0;

    // Forces written data to the device; true on success.
    virtual bool Flush() = 0;

    virtual const orvex_wstring& GetFileName() const = 0;

    // -1 when the file is closed or the position cannot be read.
    virtual int64_t GetPosition() = 0;

    // Reads until the count is reached or the file ends; 0 at the end or when nothing could be read.
    virtual uint32_t Read(void* out_buffer, uint32_t in_count) = 0;

    // Closes the current handle, then opens the file's name again; never moves to the end. False
    // when the file cannot be opened; a mode outside 1 to 6 throws, leaving the file closed.
    virtual bool Open(FileOpenMode in_mode) = 0;

    // Returns the new position, -1 on failure.
    virtual int64_t Seek(int64_t in_offset, int32_t in_origin) = 0;

    // Returns the bytes written, 0 on failure.
    virtual uint32_t Write(const void* in_data, uint32_t in_count) = 0;
};

}  // namespace Orvex::Support
