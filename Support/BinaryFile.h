// BinaryFile: a plain disk byte file that can close and delete itself; the base of swap files.
#pragma once

#include <cstdint>

#include "Support/FileDescriptor.h"
#include "Support/IBinaryFile.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class BinaryFile : public IBinaryFile {
public:
    // Throws ProductException: "InvalidFileName" (NULL or empty name, checked before the mode),
    // "UnrecognizedOpenMode", "CannotOpenFile" (name, system error text) or, in mode 3 only,
    // "CannotSetFilePosition". Created files are readable by the owner only, and a mode that writes
    // or creates never opens the name through a symbolic link.
    BinaryFile(const orvex_wstring& in_fileName, FileOpenMode in_mode);
    ~BinaryFile() override;

    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool IsOpen() const override;
    bool Flush() override;
    const orvex_wstring& GetFileName() const override;
    int64_t GetPosition() override;
    uint32_t Read(void* out_buffer, uint32_t in_count) override;
    bool Open(FileOpenMode in_mode) override;
    int64_t Seek(int64_t in_offset, int32_t in_origin) override;
    uint32_t Write(const void* in_data, uint32_t in_count) override;

    // False when the file was not open or the system reported an error while closing.
    virtual bool Close();

    // Closes the file, then removes it by its name; a failed removal is not reported.
    virtual void Delete();

protected:
    // Takes over a descriptor that the caller opened already (exclusively created swap files).
    BinaryFile(int in_descriptor, const orvex_wstring& in_fileName);

    // Cuts the file at the current position.
    bool SetEndOfFile();

private:
    // The descriptor comes first so that a failing copy of the name cannot leak an adopted one.
    FileDescriptor m_file;
    orvex_wstring m_fileName;
};

}  // namespace Orvex::Support
