#include "Support/BinaryFile.h"

#include <fcntl.h>

#include <string>

#include "Support/PathUtils.h"
#include "Support/ProductException.h"

namespace Orvex::Support {

namespace {

// Indexed by FileOpenMode; modes 5 and 6 differ from a text file's. Linux has no sharing modes, so
// other processes are not kept from writing. As for text files, writing never goes through a
// symbolic link and created files are the owner's alone: these files hold swapped query data.
constexpr int kBinaryFileOpenFlags[] = {
    0,                                          // unused
    O_RDONLY,                                   // 1
    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW,  // 2
    O_WRONLY | O_CREAT | O_NOFOLLOW,            // 3, then moved to the end by the constructor
    O_RDWR | O_NOFOLLOW,                        // 4
    O_RDWR | O_CREAT | O_NOFOLLOW,              // 5, content kept
    O_RDONLY | O_CREAT | O_NOFOLLOW,            // 6
};
static_assert(sizeof(kBinaryFileOpenFlags) / sizeof(kBinaryFileOpenFlags[0]) == 7,
              "one entry per mode 1 to 6");

bool BinaryFileIsKnownMode(FileOpenMode in_mode) {
    return in_mode >= 1 && in_mode <= 6;
}

constexpr mode_t kBinaryFileCreateMode = 0600;

}  // namespace

BinaryFile::BinaryFile(const orvex_wstring& in_fileName, FileOpenMode in_mode) : m_fileName(in_fileName) {
    if (m_fileName.IsNull() || m_fileName.GetLength() == 0) {
        throw ProductException("InvalidFileName");
    }
    if (!BinaryFileIsKnownMode(in_mode)) {
        throw ProductException("UnrecognizedOpenMode");
    }
    m_file.OpenOrThrow(m_fileName, kBinaryFileOpenFlags[in_mode], kBinaryFileCreateMode);
    if (in_mode == FILE_OPEN_APPEND && m_file.Seek(0, SEEK_END) < 0) {
        throw ProductException("CannotSetFilePosition");
    }
}

BinaryFile::BinaryFile(int in_descriptor, const orvex_wstring& in_fileName)
    : m_file(in_descriptor), m_fileName(in_fileName) {}

BinaryFile::~BinaryFile() = default;

bool BinaryFile::IsOpen() const {
    return m_file.IsValid();
}

bool BinaryFile::Flush() {
    return m_file.Sync();
}

const orvex_wstring& BinaryFile::GetFileName() const {
    return m_fileName;
}

int64_t BinaryFile::GetPosition() {
    return m_file.Seek(0, SEEK_CUR);
}

uint32_t BinaryFile::Read(void* out_buffer, uint32_t in_count) {
    return m_file.ReadFully(out_buffer, in_count);
}

bool BinaryFile::Open(FileOpenMode in_mode) {
    m_file.Close();
    if (!BinaryFileIsKnownMode(in_mode)) {
        throw ProductException("UnrecognizedOpenMode");
    }
    std::string path;
    if (!FileDescriptor::EncodePath(m_fileName, path)) {
        return false;
    }
    return m_file.Open(path, kBinaryFileOpenFlags[in_mode], kBinaryFileCreateMode);
}

int64_t BinaryFile::Seek(int64_t in_offset, int32_t in_origin) {
    return m_file.SeekFromOrigin(in_offset, in_origin);
}

uint32_t BinaryFile::Write(const void* in_data, uint32_t in_count) {
    return m_file.WriteFully(in_data, in_count);
}

bool BinaryFile::SetEndOfFile() {
    const int64_t position = m_file.Seek(0, SEEK_CUR);
    return position >= 0 && m_file.Truncate(position);
}

bool BinaryFile::Close() {
    return m_file.Close();
}

void BinaryFile::Delete() {
    Close();
    PathUtils::DeleteFile(m_fileName);
}

}  // namespace Orvex::Support
