// TextFile: a disk file with line and formatted-text operations, used by the log and the tree dumps.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "Support/FileDescriptor.h"
#include "Support/IBinaryFile.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TextFile : public IBinaryFile {
public:
    // Throws ProductException: "InvalidFileName" (NULL or empty name, checked before the mode),
    // "UnrecognizedOpenMode", "CannotOpenFile" (name, system error text) or, in mode 3 only,
    // "CannotSetFilePosition" when the move to the end fails.
    // What this system writes (logs, tree dumps) can hold SQL text and user names: a created file is
    // readable by its owner only, and a mode that writes never opens the name through a symbolic
    // link, which another local user could have planted to redirect the output.
    TextFile(const orvex_wstring& in_fileName, FileOpenMode in_mode);
    ~TextFile() override;

    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool IsOpen() const override;
    bool Flush() override;
    const orvex_wstring& GetFileName() const override;
    int64_t GetPosition() override;
    uint32_t Read(void* out_buffer, uint32_t in_count) override;
    bool Open(FileOpenMode in_mode) override;
    int64_t Seek(int64_t in_offset, int32_t in_origin) override;
    uint32_t Write(const void* in_data, uint32_t in_count) override;

    // 0 when the size cannot be read.
    uint64_t GetSize() const;

    // Empties the file.
    bool Clear();

    // Cuts the file at the current position.
    bool SetEndOfFile();

    void Close();

    // Takes an exclusive lock over the file's first bytes (as many as its size, within 32 bits, or
    // one byte when empty), waiting for it. The range is kept so that Unlock releases exactly what
    // was locked even after the file has grown.
    bool Lock();
    bool Unlock();

    // Reads the next line into out_line without its end ("\n" or "\r\n"); every carriage return is
    // dropped. Only the real end of the file (or a read error) ends the text: every byte value,
    // 0xFF included, is data. True when at least one byte was read.
    bool ReadLine(std::string& out_line);

    // Text as it stands, without a terminator; the wide form in the application's narrow encoding.
    bool Write(const char* in_text);
    bool Write(const std::string& in_text);
    bool Write(const orvex_wstring& in_text);

    // The same, followed by the line end "\n".
    bool WriteLine();
    bool WriteLine(const char* in_text);
    bool WriteLine(const char* in_text, uint32_t in_count);
    bool WriteLine(const std::string& in_text);
    bool WriteLine(const orvex_wstring& in_text);

    // printf-style output of exactly the formatted bytes; a bad format writes nothing. True when
    // every byte was written.
    bool Printf(const char* in_format, va_list in_args) __attribute__((format(printf, 2, 0)));
    bool Printf(const std::string& in_format, va_list in_args);

private:
    FileDescriptor m_file;
    orvex_wstring m_fileName;
    bool m_isLocked = false;
    int64_t m_lockedLength = 0;
};

}  // namespace Orvex::Support
