#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "Support/GetLastErrorText.h"
#include "Support/IBinaryFile.h"
#include "Support/ProductException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

namespace {

// The kernel caps one transfer below 2 GiB; asking for less keeps each call's count in range.
constexpr size_t kMaxTransfer = 0x40000000;

bool SetLock(int in_fd, short in_type, int64_t in_start, int64_t in_length) {
    struct flock lock {};
    lock.l_type = in_type;
    lock.l_whence = SEEK_SET;
    lock.l_start = in_start;
    lock.l_len = in_length;
    lock.l_pid = 0;  // required for OFD locks
    while (fcntl(in_fd, F_OFD_SETLKW, &lock) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    Close();
}

bool FileDescriptor::EncodePath(const orvex_wstring& in_name, std::string& out_path) {
    out_path.clear();
    if (in_name.IsNull() || in_name.GetLength() == 0) {
        return false;
    }
    out_path = in_name.GetAsEncodedString(ENC_UTF8);
    return !out_path.empty() && out_path.find('\0') == std::string::npos;
}

orvex_wstring FileDescriptor::DecodePath(const std::string& in_path) {
    return orvex_wstring(in_path.data(), static_cast<int32_t>(in_path.size()), ENC_UTF8);
}

bool FileDescriptor::Open(const std::string& in_path, int in_flags, mode_t in_createMode) {
    Close();
    int fd;
    do {
        fd = ::open(in_path.c_str(), in_flags | O_CLOEXEC, in_createMode);
    } while (fd < 0 && errno == EINTR);
    m_fd = fd;
    return fd >= 0;
}

void FileDescriptor::OpenOrThrow(const orvex_wstring& in_name, int in_flags, mode_t in_createMode) {
    std::string path;
    if (!EncodePath(in_name, path)) {
        throw ProductException("InvalidFileName");
    }
    if (!Open(path, in_flags, in_createMode)) {
        const int error = errno;
        std::vector<orvex_wstring> params;
        params.push_back(in_name);
        params.push_back(GetLastErrorText(error));
        throw ProductException("CannotOpenFile", params);
    }
}

void FileDescriptor::Adopt(int in_fd) {
    Close();
    m_fd = in_fd;
}

bool FileDescriptor::Close() {
    if (m_fd < 0) {
        return false;
    }
    // No retry on EINTR: Linux releases the descriptor before it can report one, and a retry could
    // close a descriptor another thread has just been given.
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0;
}

uint32_t FileDescriptor::ReadFully(void* out_buffer, uint32_t in_count) {
    if (m_fd < 0 || out_buffer == nullptr || in_count == 0) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(out_buffer);
    uint32_t done = 0;
    while (done < in_count) {
        const size_t want = std::min<size_t>(in_count - done, kMaxTransfer);
        const ssize_t got = ::read(m_fd, bytes + done, want);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    return done;
}

uint32_t FileDescriptor::WriteFully(const void* in_data, uint32_t in_count) {
    if (m_fd < 0 || in_data == nullptr || in_count == 0) {
        return 0;
    }
    const auto* bytes = static_cast<const unsigned char*>(in_data);
    uint32_t done = 0;
    while (done < in_count) {
        const size_t want = std::min<size_t>(in_count - done, kMaxTransfer);
        const ssize_t put = ::write(m_fd, bytes + done, want);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (put == 0) {
            break;
        }
        done += static_cast<uint32_t>(put);
    }
    return done;
}

int64_t FileDescriptor::Seek(int64_t in_offset, int in_whence) {
    if (m_fd < 0) {
        return -1;
    }
    return ::lseek(m_fd, in_offset, in_whence);
}

int64_t FileDescriptor::SeekFromOrigin(int64_t in_offset, int32_t in_origin) {
    const int whence = in_origin == FILE_SEEK_START ? SEEK_SET
                       : in_origin == FILE_SEEK_END ? SEEK_END
                                                    : SEEK_CUR;
    return Seek(in_offset, whence);
}

int64_t FileDescriptor::GetSize() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        return -1;
    }
    return info.st_size;
}

bool FileDescriptor::Truncate(int64_t in_length) {
    if (m_fd < 0 || in_length < 0) {
        return false;
    }
    int result;
    do {
        result = ::ftruncate(m_fd, in_length);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool FileDescriptor::Sync() {
    return m_fd >= 0 && ::fdatasync(m_fd) == 0;
}

bool FileDescriptor::LockRange(int64_t in_start, int64_t in_length) {
    return m_fd >= 0 && SetLock(m_fd, F_WRLCK, in_start, in_length);
}

bool FileDescriptor::UnlockRange(int64_t in_start, int64_t in_length) {
    return m_fd >= 0 && SetLock(m_fd, F_UNLCK, in_start, in_length);
}

}  // namespace Orvex::Support
