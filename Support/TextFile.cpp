#include "Support/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "Support/ProductException.h"

namespace Orvex::Support {

namespace {

// Indexed by FileOpenMode. Other processes may open the file too: Linux has no sharing modes.
constexpr int kTextFileOpenFlags[] = {
    0,                                          // unused
    O_RDONLY,                                   // 1
    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW,  // 2
    O_WRONLY | O_CREAT | O_NOFOLLOW,            // 3, then moved to the end by the constructor
    O_RDWR | O_NOFOLLOW,                        // 4
    O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW,    // 5
    O_RDWR | O_CREAT | O_NOFOLLOW,              // 6
};
static_assert(sizeof(kTextFileOpenFlags) / sizeof(kTextFileOpenFlags[0]) == 7, "one entry per mode 1 to 6");

constexpr mode_t kTextFileCreateMode = 0600;

bool TextFileIsKnownMode(FileOpenMode in_mode) {
    return in_mode >= 1 && in_mode <= 6;
}

// Most formatted texts fit on the stack; longer ones go to the heap.
constexpr int kStackFormatBytes = 256;

constexpr char kLineEnd[] = "\n";

}  // namespace

TextFile::TextFile(const orvex_wstring& in_fileName, FileOpenMode in_mode) : m_fileName(in_fileName) {
    if (m_fileName.IsNull() || m_fileName.GetLength() == 0) {
        throw ProductException("InvalidFileName");
    }
    if (!TextFileIsKnownMode(in_mode)) {
        throw ProductException("UnrecognizedOpenMode");
    }
    m_file.OpenOrThrow(m_fileName, kTextFileOpenFlags[in_mode], kTextFileCreateMode);
    if (in_mode == FILE_OPEN_APPEND && m_file.Seek(0, SEEK_END) < 0) {
        throw ProductException("CannotSetFilePosition");
    }
}

TextFile::~TextFile() {
    if (m_isLocked) {
        Unlock();
    }
}

bool TextFile::IsOpen() const {
    return m_file.IsValid();
}

bool TextFile::Flush() {
    return m_file.Sync();
}

const orvex_wstring& TextFile::GetFileName() const {
    return m_fileName;
}

// Nothing is buffered in this process, so the position needs no flush; syncing here would put a
// disk wait into every log line.
int64_t TextFile::GetPosition() {
    return m_file.Seek(0, SEEK_CUR);
}

uint32_t TextFile::Read(void* out_buffer, uint32_t in_count) {
    return m_file.ReadFully(out_buffer, in_count);
}

bool TextFile::Open(FileOpenMode in_mode) {
    Close();
    if (!TextFileIsKnownMode(in_mode)) {
        throw ProductException("UnrecognizedOpenMode");
    }
    std::string path;
    if (!FileDescriptor::EncodePath(m_fileName, path)) {
        return false;
    }
    return m_file.Open(path, kTextFileOpenFlags[in_mode], kTextFileCreateMode);
}

int64_t TextFile::Seek(int64_t in_offset, int32_t in_origin) {
    return m_file.SeekFromOrigin(in_offset, in_origin);
}

uint32_t TextFile::Write(const void* in_data, uint32_t in_count) {
    return m_file.WriteFully(in_data, in_count);
}

uint64_t TextFile::GetSize() const {
    const int64_t size = m_file.GetSize();
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

bool TextFile::Clear() {
    return m_file.Seek(0, SEEK_SET) == 0 && m_file.Truncate(0);
}

bool TextFile::SetEndOfFile() {
    const int64_t position = m_file.Seek(0, SEEK_CUR);
    return position >= 0 && m_file.Truncate(position);
}

void TextFile::Close() {
    // Closing the descriptor also drops its lock.
    m_file.Close();
    m_isLocked = false;
}

bool TextFile::Lock() {
    const uint64_t low = GetSize() & 0xFFFFFFFFu;
    // A zero length would mean "to the end and beyond" to fcntl, not "nothing".
    m_lockedLength = low == 0 ? 1 : static_cast<int64_t>(low);
    m_isLocked = true;
    return m_file.LockRange(0, m_lockedLength);
}

bool TextFile::Unlock() {
    if (!m_isLocked) {
        return false;
    }
    m_isLocked = false;
    return m_file.UnlockRange(0, m_lockedLength);
}

bool TextFile::ReadLine(std::string& out_line) {
    out_line.clear();
    unsigned char byte = 0;
    if (m_file.ReadFully(&byte, 1) != 1) {
        return false;
    }
    // One byte per read keeps the file position exactly after the line, whatever the caller does
    // with the file next.
    do {
        if (byte == '\n') {
            break;
        }
        if (byte != '\r') {
            out_line.push_back(static_cast<char>(byte));
        }
    } while (m_file.ReadFully(&byte, 1) == 1);
    return true;
}

bool TextFile::Write(const char* in_text) {
    if (in_text == nullptr) {
        return true;
    }
    const size_t length = std::strlen(in_text);
    const auto count = static_cast<uint32_t>(length);
    return length <= UINT32_MAX && m_file.WriteFully(in_text, count) == count;
}

bool TextFile::Write(const std::string& in_text) {
    const auto count = static_cast<uint32_t>(in_text.size());
    return in_text.size() <= UINT32_MAX && m_file.WriteFully(in_text.data(), count) == count;
}

bool TextFile::Write(const orvex_wstring& in_text) {
    return Write(in_text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding()));
}

bool TextFile::WriteLine() {
    return m_file.WriteFully(kLineEnd, sizeof(kLineEnd) - 1) == sizeof(kLineEnd) - 1;
}

bool TextFile::WriteLine(const char* in_text) {
    const bool written = Write(in_text);
    return WriteLine() && written;
}

bool TextFile::WriteLine(const char* in_text, uint32_t in_count) {
    const bool written = in_count == 0 || m_file.WriteFully(in_text, in_count) == in_count;
    return WriteLine() && written;
}

bool TextFile::WriteLine(const std::string& in_text) {
    const bool written = Write(in_text);
    return WriteLine() && written;
}

bool TextFile::WriteLine(const orvex_wstring& in_text) {
    const bool written = Write(in_text);
    return WriteLine() && written;
}

bool TextFile::Printf(const char* in_format, va_list in_args) {
    if (in_format == nullptr) {
        return false;
    }
    va_list counting;
    va_copy(counting, in_args);
    const int length = std::vsnprintf(nullptr, 0, in_format, counting);
    va_end(counting);
    if (length < 0) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    // vsnprintf always keeps a byte for the terminator: n bytes of text need n + 1.
    const auto count = static_cast<uint32_t>(length);
    if (length <= kStackFormatBytes) {
        char text[kStackFormatBytes + 1];
        std::vsnprintf(text, sizeof(text), in_format, in_args);
        return m_file.WriteFully(text, count) == count;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), in_format, in_args);
    return m_file.WriteFully(text.data(), count) == count;
}

bool TextFile::Printf(const std::string& in_format, va_list in_args) {
    return Printf(in_format.c_str(), in_args);
}

}  // namespace Orvex::Support
