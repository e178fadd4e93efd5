// FileHandler: one log file, appended to line by line and rolled over into older files by size.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/IBinaryFile.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TextFile;

class FileHandler {
public:
    // Opens nothing yet. A maximum size of 0 never rolls over; the file count includes the current
    // file. A bare file name (no directory part) is placed in the user's log directory,
    // $XDG_STATE_HOME/orvex (else ~/.local/state/orvex), which is created owner-only when the file
    // is opened. Throws InvalidArgumentException "InvalidArgument" for a file count of 0.
    FileHandler(const orvex_wstring& in_fileName, uint64_t in_maxSize, uint32_t in_fileCount);
    ~FileHandler();

    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;

    // Makes the first attempt to open the file, if none was made since construction or the last
    // SetFileName; a failed attempt is not repeated by itself.
    bool IsOpen();

    // Writes one whole line (the formatted text and "\n") under the lock, then rolls over when the
    // file has reached the maximum size. Throws ProductException "CannotOpenFile" (file name) when
    // no file is open.
    void Write(const char* in_format, va_list in_args) __attribute__((format(printf, 2, 0)));

    // The open file stays in use until the next IsOpen or Write opens the new name.
    void SetFileName(const orvex_wstring& in_fileName);

    // Whether a file is open now; never tries to open one.
    bool HasOpenFile() const;

    // Closes the file; the handler does not reopen it until SetFileName is called.
    void CloseFile();

    // A count from a setting: decimal digits only; anything else, an overflow or 0 gives the default.
    static uint32_t ParseFileCount(const std::string& in_text, uint32_t in_default);

    // A size from a setting: a decimal number (fractions and exponents allowed) with an optional
    // K, M or G multiplier and an optional trailing B, as in "10M", "10 kb", "1.5G". Text that is
    // not such a number, or is negative, gives the default; a size of 2^64 bytes or more gives the
    // largest 64-bit value.
    static uint64_t ParseFileSize(const std::string& in_text, uint64_t in_default);

private:
    void SetName(const orvex_wstring& in_fileName);
    orvex_wstring GetRotationName(uint32_t in_index) const;
    void OpenFile(FileOpenMode in_mode);
    void RollOver();
    bool RotationFileExists(uint32_t in_index) const;

    bool m_openAttempted = false;
    const uint64_t m_maxSize;
    const uint32_t m_fileCount;
    mutable CriticalSection m_lock;
    orvex_wstring m_fileName;
    AutoPtr<TextFile> m_file;

    // Entry k of the rotation (k >= 1) is directory + base + "." + k + extension; the names are made
    // when needed rather than kept, so a large count costs no memory.
    orvex_wstring m_rotationDirectory;
    orvex_wstring m_rotationBase;
    orvex_wstring m_rotationExtension;

    // Set when the log lies in the default log directory (a bare name is placed there), which
    // opening then creates.
    orvex_wstring m_defaultDirectory;
};

}  // namespace Orvex::Support
