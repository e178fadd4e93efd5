#include "SQLEngine/DSIExt/AETreeLog.h"

#include <sys/stat.h>

#include "DSI/DSISettings.h"
#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeLogVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TextFile.h"

namespace Orvex::SQLEngine {

namespace {

// The working directory is never a dump target: whoever runs the application may not expect files
// with its SQL text to appear there.
bool IsUsableDirectory(const std::string& directory) {
    if (directory.empty()) {
        return false;
    }
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    struct stat working {};
    return stat(".", &working) != 0 || working.st_dev != status.st_dev || working.st_ino != status.st_ino;
}

}  // namespace

bool AETreeLog::HasDumpDirectory() {
    return IsUsableDirectory(DSI::GetLogDirectorySetting().GetAsEncodedString(Support::ENC_UTF8));
}

AETreeLog::AETreeLog(const Support::orvex_wstring& fileName) : DSILog(fileName) {
    SetLogLevel(Support::LOG_TRACE);
    SetLogNamespace("Orvex::SQLEngine");
}

void AETreeLog::LogAETree(AENode* node) {
    AETreeLogVisitor visitor(this);
    for (AETreeWalker walker(node); walker.HasMore();) {
        visitor.SetLevel(walker.GetNextLevel());
        walker.GetNext()->Accept(visitor);
    }
}

Support::AutoPtr<Support::TextFile> AETreeLog::OpenGraphVizFile(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        ThrowSEInvalidArgument("AETreeLog", __LINE__);
    }
    std::string directory = DSI::GetLogDirectorySetting().GetAsEncodedString(Support::ENC_UTF8);
    if (!IsUsableDirectory(directory)) {
        return nullptr;
    }
    if (directory.back() != '/') {
        directory += '/';
    }
    const std::string path = directory + name;
    return Support::AutoPtr<Support::TextFile>(new Support::TextFile(
        Support::orvex_wstring(path.data(), static_cast<int32_t>(path.size()), Support::ENC_UTF8),
        Support::FILE_OPEN_WRITE_NEW));
}

void AETreeLog::WriteAETreeGraphViz(Support::TextFile& file, AENode* node) {
    file.WriteLine("digraph query {");
    AEGraphVizLogVisitor visitor(&file);
    for (AETreeWalker walker(node); walker.HasMore();) {
        walker.GetNext()->Accept(visitor);
    }
    file.WriteLine("}");
}

void AETreeLog::FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                                 const char* functionName, std::string& out) {
    if (level != Support::LOG_DEBUG) {
        DSILog::FormatLinePrefix(level, nameSpace, className, functionName, out);
    }
}

}  // namespace Orvex::SQLEngine
