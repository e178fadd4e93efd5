#include "Support/TemporaryFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Support/ErrorException.h"
#include "Support/PathUtils.h"

namespace Orvex::Support {

namespace {

constexpr char kPrefix[] = "swp";

ErrorException CannotGenerateName() {
    return ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, "CannotGenerateTempFileName", -1, -1);
}

// "." is what the settings give when no swap directory is configured; the working directory of
// the host application is no place for query data, so it means the system's temporary directory.
std::string SystemTemporaryDirectory() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && tmpdir[0] != '\0' ? std::string(tmpdir) : std::string("/tmp");
}

}  // namespace

TemporaryFile::TemporaryFile(const orvex_wstring& in_directory)
    : TemporaryFile(GenerateTempFileName(in_directory)) {}

TemporaryFile::TemporaryFile() : TemporaryFile(orvex_wstring(".")) {}

TemporaryFile::TemporaryFile(Reserved in_reserved)
    : BinaryFile(in_reserved.descriptor, in_reserved.fileName) {}

TemporaryFile::~TemporaryFile() {
    Delete();
}

void TemporaryFile::Clear() {
    // The file is cut through its own descriptor; it is never reopened by name, which another user
    // of a shared directory could have redirected in the meantime.
    if (Seek(0, FILE_SEEK_START) != 0 || !SetEndOfFile()) {
        throw ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, "CannotClearFile", -1, -1);
    }
}

TemporaryFile::Reserved TemporaryFile::GenerateTempFileName(const orvex_wstring& in_directory) {
    std::string name;
    const bool isDefault =
        in_directory.IsNull() || in_directory.GetLength() == 0 || in_directory == orvex_wstring(u".");
    if (isDefault) {
        name = SystemTemporaryDirectory();
    } else if (PathUtils::CreateDirectories(in_directory) != 0 ||
               !FileDescriptor::EncodePath(in_directory, name)) {
        throw CannotGenerateName();
    }
    if (name.back() != '/') {
        name.push_back('/');
    }
    name += kPrefix;
    name += "XXXXXX";
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        throw CannotGenerateName();
    }
    try {
        return Reserved{descriptor, FileDescriptor::DecodePath(name)};
    } catch (...) {
        ::close(descriptor);
        ::unlink(name.c_str());
        throw;
    }
}

}  // namespace Orvex::Support
