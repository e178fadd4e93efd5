#include "Support/PathUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Support/FileDescriptor.h"

namespace Orvex::Support {

namespace {

bool IsSeparatorCodePoint(UChar32 in_codePoint) {
    return in_codePoint == u'/' || in_codePoint == u'\\';
}

bool IsDot(UChar32 in_codePoint) {
    return in_codePoint == u'.';
}

// Filesystems without RENAME_NOREPLACE still refuse to link over an existing name, so a link and an
// unlink give the same no-overwrite move for plain files.
int MoveByLink(const char* in_oldPath, const char* in_newPath) {
    if (::link(in_oldPath, in_newPath) != 0) {
        return -1;
    }
    if (::unlink(in_oldPath) != 0) {
        const int error = errno;
        ::unlink(in_newPath);
        errno = error;
        return -1;
    }
    return 0;
}

}  // namespace

const orvex_wstring& PathUtils::GetPathSeparator() {
    static const orvex_wstring separator(u"/");
    return separator;
}

bool PathUtils::IsPathSeparator(char16_t in_codeUnit) {
    return in_codeUnit == u'/' || in_codeUnit == u'\\';
}

int32_t PathUtils::FindLastOf(const orvex_wstring& in_path, bool (*in_predicate)(UChar32)) {
    for (int32_t i = in_path.GetLength() - 1; i >= 0; --i) {
        if (in_predicate(in_path.CharAt(i))) {
            return i;
        }
    }
    return -1;
}

void PathUtils::SplitDirectory(const orvex_wstring& in_path, orvex_wstring& out_directory,
                               orvex_wstring& out_fileName) {
    const int32_t last = FindLastOf(in_path, IsSeparatorCodePoint);
    if (last < 0) {
        out_directory = in_path;
        out_fileName.Clear();
        return;
    }
    // Read both parts before writing either: the caller may pass the path as one of the outputs.
    orvex_wstring directory = in_path.Substr(0, last + 1);
    orvex_wstring fileName = in_path.Substr(last + 1);
    out_directory = std::move(directory);
    out_fileName = std::move(fileName);
}

void PathUtils::SplitExtension(const orvex_wstring& in_fileName, orvex_wstring& out_base,
                               orvex_wstring& out_extension) {
    const int32_t dot = FindLastOf(in_fileName, IsDot);
    if (dot < 2) {
        out_base = in_fileName;
        out_extension.Clear();
        return;
    }
    orvex_wstring base = in_fileName.Substr(0, dot);
    orvex_wstring extension = in_fileName.Substr(dot);
    out_base = std::move(base);
    out_extension = std::move(extension);
}

int32_t PathUtils::DeleteFile(const orvex_wstring& in_path) {
    std::string path;
    if (!FileDescriptor::EncodePath(in_path, path)) {
        errno = ENOENT;
        return -1;
    }
    return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

int32_t PathUtils::MoveFile(const orvex_wstring& in_oldPath, const orvex_wstring& in_newPath) {
    std::string oldPath;
    std::string newPath;
    if (!FileDescriptor::EncodePath(in_oldPath, oldPath) ||
        !FileDescriptor::EncodePath(in_newPath, newPath)) {
        errno = ENOENT;
        return -1;
    }
    if (::renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        return MoveByLink(oldPath.c_str(), newPath.c_str());
    }
    return -1;
}

int32_t PathUtils::CreateDirectories(const orvex_wstring& in_path) {
    std::string path;
    if (!FileDescriptor::EncodePath(in_path, path)) {
        errno = ENOENT;
        return -1;
    }
    // Each prefix ending before a '/' is a parent; the loop's last round makes the path itself.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return -1;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return -1;
    }
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    return 0;
}

}  // namespace Orvex::Support
