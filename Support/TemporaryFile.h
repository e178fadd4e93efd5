// TemporaryFile: a swap file with a new unique name, open for reading and writing, deleted with the object.
#pragma once

#include "Support/BinaryFile.h"

namespace Orvex::Support {

class TemporaryFile : public BinaryFile {
public:
    // Creates the directory (and missing parents, owner-only) unless it is "." or empty, which stand
    // for the system's temporary directory ($TMPDIR, else /tmp). The file is created exclusively,
    // readable by the owner only, and kept open from then on. Throws ErrorException
    // "CannotGenerateTempFileName" when the directory or the file cannot be made.
    explicit TemporaryFile(const orvex_wstring& in_directory);
    TemporaryFile();
    ~TemporaryFile() override;

    // Empties the file and moves to its start. Throws ErrorException "CannotClearFile" on failure.
    virtual void Clear();

private:
    struct Reserved {
        int descriptor;
        orvex_wstring fileName;
    };

    explicit TemporaryFile(Reserved in_reserved);

    // Makes the name "swp" plus six random characters in the directory and creates the file in the
    // same step, so that no other process can put anything under the name first.
    static Reserved GenerateTempFileName(const orvex_wstring& in_directory);
};

}  // namespace Orvex::Support
