#include "Support/FileHandler.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Support/CriticalSectionLock.h"
#include "Support/FileDescriptor.h"
#include "Support/InvalidArgumentException.h"
#include "Support/PathUtils.h"
#include "Support/ProductException.h"
#include "Support/SupportError.h"
#include "Support/TextFile.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

namespace {

bool IsBlank(char in_c) {
    return in_c == ' ' || (in_c >= '\t' && in_c <= '\r');
}

bool IsSeparator(UChar32 in_codePoint) {
    return in_codePoint == u'/' || in_codePoint == u'\\';
}

// The XDG state directory: where a program keeps logs that outlive a run. Relative values of
// XDG_STATE_HOME are to be ignored.
std::string UserLogDirectory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/orvex";
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] == '/') {
        home = env;
    } else {
        std::vector<char> buffer(16384);
        struct passwd entry {};
        struct passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && found->pw_dir[0] == '/') {
            home = found->pw_dir;
        }
    }
    return home.empty() ? std::string() : home + "/.local/state/orvex";
}

// The formatted text and its line end go out in one write, so that a line is never split even for
// a reader that looks at the file while it is being written. Usual lines are formatted once, on the
// stack; only longer ones are formatted a second time into a buffer of their size.
void WriteLine(TextFile& in_file, const char* in_format, va_list in_args) {
    if (in_format == nullptr) {
        in_file.WriteLine();
        return;
    }
    char stackText[512];
    va_list firstPass;
    va_copy(firstPass, in_args);
    const int length = std::vsnprintf(stackText, sizeof(stackText), in_format, firstPass);
    va_end(firstPass);
    if (length < 0) {
        in_file.WriteLine();
        return;
    }
    // The terminator's place takes the line end.
    const size_t size = static_cast<size_t>(length) + 1;
    if (size <= sizeof(stackText)) {
        stackText[length] = '\n';
        in_file.Write(stackText, static_cast<uint32_t>(size));
        return;
    }
    std::vector<char> heapText(size);
    std::vsnprintf(heapText.data(), size, in_format, in_args);
    heapText[static_cast<size_t>(length)] = '\n';
    in_file.Write(heapText.data(), static_cast<uint32_t>(size));
}

// 2^64, the first size that no longer fits the result.
constexpr double kTwoToThe64 = 18446744073709551616.0;

}  // namespace

FileHandler::FileHandler(const orvex_wstring& in_fileName, uint64_t in_maxSize, uint32_t in_fileCount)
    : m_maxSize(in_maxSize), m_fileCount(in_fileCount) {
    if (in_fileCount == 0) {
        std::vector<orvex_wstring> params;
        params.push_back(orvex_wstring(u"FileHandler"));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        throw InvalidArgumentException(SupportError(SE_INVALID_ARGUMENT), params);
    }
    SetName(in_fileName);
}

FileHandler::~FileHandler() = default;

bool FileHandler::IsOpen() {
    CriticalSectionLock lock(m_lock);
    if (!m_openAttempted) {
        OpenFile(FILE_OPEN_APPEND);
    }
    return m_file && m_file->IsOpen();
}

void FileHandler::Write(const char* in_format, va_list in_args) {
    CriticalSectionLock lock(m_lock);
    if (!m_openAttempted) {
        OpenFile(FILE_OPEN_APPEND);
    }
    if (!m_file || !m_file->IsOpen()) {
        std::vector<orvex_wstring> params;
        params.push_back(m_fileName);
        throw ProductException("CannotOpenFile", params);
    }
    WriteLine(*m_file, in_format, in_args);
    if (m_maxSize != 0 && m_file->GetSize() >= m_maxSize) {
        RollOver();
    }
}

void FileHandler::SetFileName(const orvex_wstring& in_fileName) {
    CriticalSectionLock lock(m_lock);
    SetName(in_fileName);
    m_openAttempted = false;
}

// The lock is taken here too: reading the file pointer while another thread rolls the file over
// would read a pointer that is being replaced.
bool FileHandler::HasOpenFile() const {
    CriticalSectionLock lock(m_lock);
    return m_openAttempted && m_file && m_file->IsOpen();
}

void FileHandler::CloseFile() {
    CriticalSectionLock lock(m_lock);
    m_file.reset();
}

uint32_t FileHandler::ParseFileCount(const std::string& in_text, uint32_t in_default) {
    uint32_t count = 0;
    try {
        count = NumberConverter::ConvertStringToUInt32(in_text, true);
    } catch (const ErrorException&) {
        return in_default;
    }
    return count == 0 ? in_default : count;
}

uint64_t FileHandler::ParseFileSize(const std::string& in_text, uint64_t in_default) {
    size_t end = in_text.size();
    const auto dropBlanks = [&] {
        while (end > 0 && IsBlank(in_text[end - 1])) {
            --end;
        }
    };
    dropBlanks();
    if (end == 0) {
        return in_default;
    }
    if (in_text[end - 1] == 'b' || in_text[end - 1] == 'B') {
        --end;
        if (end == 0) {
            return in_default;
        }
    }
    uint64_t multiplier = 1;
    switch (in_text[end - 1]) {
    case 'K':
    case 'k':
        multiplier = 1024;
        break;
    case 'M':
    case 'm':
        multiplier = 1048576;
        break;
    case 'G':
    case 'g':
        multiplier = 1073741824;
        break;
    default:
        break;
    }
    if (multiplier != 1) {
        --end;
    }
    dropBlanks();
    if (end == 0) {
        return in_default;
    }
    double value = 0;
    try {
        value = NumberConverter::ConvertCharsWithLengthToDouble(in_text.data(), end, true);
    } catch (const ErrorException&) {
        return in_default;
    }
    if (std::isnan(value) || value < 0) {
        return in_default;
    }
    // The multipliers are powers of two, so the product is exact; comparing it with 2^64 as well
    // catches the values that pass the quotient test only because the quotient rounded up to a
    // power of two, whose conversion to an integer would be undefined.
    const double product = value * static_cast<double>(multiplier);
    if (value > static_cast<double>(UINT64_MAX / multiplier) || product >= kTwoToThe64) {
        return UINT64_MAX;
    }
    return static_cast<uint64_t>(product);
}

void FileHandler::SetName(const orvex_wstring& in_fileName) {
    m_fileName = in_fileName;
    m_defaultDirectory.Clear();
    if (!m_fileName.IsNull() && m_fileName.GetLength() != 0) {
        const std::string directory = UserLogDirectory();
        const orvex_wstring defaultDirectory =
            directory.empty() ? orvex_wstring() : FileDescriptor::DecodePath(directory);
        int32_t end = PathUtils::FindLastOf(m_fileName, IsSeparator);
        if (end < 0) {
            // The working directory of the host application is the wrong place for a log.
            if (!defaultDirectory.IsNull()) {
                m_defaultDirectory = defaultDirectory;
                m_fileName = m_defaultDirectory + PathUtils::GetPathSeparator() + m_fileName;
            }
        } else if (!defaultDirectory.IsNull()) {
            // The default directory given as a path (the log path setting's default) is made as
            // for a bare name, so the log opens on an account that never had one; any other
            // directory must exist already.
            while (end > 0 && IsSeparator(m_fileName.CharAt(end - 1))) {
                --end;
            }
            if (m_fileName.Substr(0, end) == defaultDirectory) {
                m_defaultDirectory = defaultDirectory;
            }
        }
    }
    m_rotationDirectory.Clear();
    m_rotationBase.Clear();
    m_rotationExtension.Clear();
    if (m_fileCount > 1) {
        orvex_wstring filepart;
        PathUtils::SplitDirectory(m_fileName, m_rotationDirectory, filepart);
        PathUtils::SplitExtension(filepart, m_rotationBase, m_rotationExtension);
    }
}

orvex_wstring FileHandler::GetRotationName(uint32_t in_index) const {
    if (in_index == 0) {
        return m_fileName;
    }
    orvex_wstring name = m_rotationDirectory;
    name += m_rotationBase;
    name += orvex_wstring(u".");
    name += NumberConverter::ConvertUInt32ToWString(in_index);
    name += m_rotationExtension;
    return name;
}

void FileHandler::OpenFile(FileOpenMode in_mode) {
    m_openAttempted = true;
    m_file.reset();
    if (!m_defaultDirectory.IsNull()) {
        PathUtils::CreateDirectories(m_defaultDirectory);
    }
    try {
        m_file.reset(new TextFile(m_fileName, in_mode));
    } catch (const ErrorException&) {
        // The handler stays without a file; Write reports that to its caller.
    }
}

// Only the files that exist move: the chain of old logs ends at the first missing number, and that
// number takes the shift, so a huge file count costs no more than the files on disk.
void FileHandler::RollOver() {
    m_file.reset();
    uint32_t free = 1;
    while (free < m_fileCount && RotationFileExists(free)) {
        ++free;
    }
    if (free == m_fileCount) {
        free = m_fileCount - 1;
        PathUtils::DeleteFile(GetRotationName(free));
    }
    for (uint32_t k = free; k >= 1; --k) {
        PathUtils::MoveFile(GetRotationName(k - 1), GetRotationName(k));
    }
    OpenFile(FILE_OPEN_WRITE_NEW);
}

bool FileHandler::RotationFileExists(uint32_t in_index) const {
    std::string path;
    struct stat info {};
    return FileDescriptor::EncodePath(GetRotationName(in_index), path) && ::lstat(path.c_str(), &info) == 0;
}

}  // namespace Orvex::Support
