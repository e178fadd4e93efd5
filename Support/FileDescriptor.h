// FileDescriptor: an owned POSIX file descriptor with the loops that whole reads and writes need.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace Orvex::Support {

class orvex_wstring;

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int in_fd) : m_fd(in_fd) {}
    ~FileDescriptor();

    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The file name as the kernel takes it: UTF-8. False for a NULL or empty name and for a name
    // holding U+0000, which the kernel would silently cut there.
    static bool EncodePath(const orvex_wstring& in_name, std::string& out_path);
    static orvex_wstring DecodePath(const std::string& in_path);

    // open(2) with O_CLOEXEC added, retried on EINTR. False with errno set on failure; the previous
    // descriptor is closed either way.
    bool Open(const std::string& in_path, int in_flags, mode_t in_createMode);

    // The constructors' open by name: throws ProductException "InvalidFileName" for a name that
    // cannot be a path and "CannotOpenFile" (name, system error text) when the system refuses.
    void OpenOrThrow(const orvex_wstring& in_name, int in_flags, mode_t in_createMode);

    bool IsValid() const { return m_fd >= 0; }
    int Get() const { return m_fd; }

    // Takes ownership of a descriptor opened elsewhere (closing the previous one).
    void Adopt(int in_fd);

    // Closes the descriptor; false when close(2) reported an error. A closed object returns false.
    bool Close();

    // Whole reads and writes: loop over short transfers and EINTR. Return the bytes moved; a failure
    // after some bytes moved still returns them, so the caller never loses track of the position.
    uint32_t ReadFully(void* out_buffer, uint32_t in_count);
    uint32_t WriteFully(const void* in_data, uint32_t in_count);

    // lseek(2) with whence SEEK_SET, SEEK_CUR or SEEK_END; -1 on failure.
    int64_t Seek(int64_t in_offset, int in_whence);
    // The same with a FileSeekOrigin: 3 from the start, 4 from the end, anything else from here.
    int64_t SeekFromOrigin(int64_t in_offset, int32_t in_origin);

    // -1 on failure.
    int64_t GetSize() const;

    bool Truncate(int64_t in_length);
    bool Sync();

    // Open-file-description locks: they belong to this descriptor, not to the process, so two file
    // objects in one process exclude each other as they would on other systems. Waits for the lock.
    bool LockRange(int64_t in_start, int64_t in_length);
    bool UnlockRange(int64_t in_start, int64_t in_length);

private:
    int m_fd = -1;
};

}  // namespace Orvex::Support
