// PathUtils: path splitting and whole-file operations on orvex_wstring paths.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class PathUtils {
public:
    // "/", the separator this system writes.
    static const orvex_wstring& GetPathSeparator();

    // Both '/' and '\' separate directories when a path is split.
    static bool IsPathSeparator(char16_t in_codeUnit);

    // Index of the last code unit whose code point satisfies the predicate, -1 when none (or NULL).
    static int32_t FindLastOf(const orvex_wstring& in_path, bool (*in_predicate)(UChar32));

    // C:\logs\driver.log gives C:\logs\ (separator kept) and driver.log. Without a separator the
    // whole path is the directory and the file name is NULL.
    static void SplitDirectory(const orvex_wstring& in_path, orvex_wstring& out_directory,
                               orvex_wstring& out_fileName);

    // driver.log gives driver and .log. A dot at index 0 or 1 does not start an extension (a.log
    // has none); the extension is then NULL. A NULL name gives NULL for both.
    static void SplitExtension(const orvex_wstring& in_fileName, orvex_wstring& out_base,
                               orvex_wstring& out_extension);

    // 0 on success, -1 on failure (errno set).
    static int32_t DeleteFile(const orvex_wstring& in_path);

    // Renames or moves a file; fails, leaving both alone, when the new path exists already.
    // 0 on success, -1 on failure (errno set).
    static int32_t MoveFile(const orvex_wstring& in_oldPath, const orvex_wstring& in_newPath);

    // Creates the directory and any missing parents, each readable by the owner only (0700); one
    // that exists already is fine. 0 on success, -1 on failure (errno set).
    static int32_t CreateDirectories(const orvex_wstring& in_path);
};

}  // namespace Orvex::Support
