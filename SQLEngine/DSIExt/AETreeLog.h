// AETreeLog: the developers' dumps of algebra trees: a text log in the log directory, and GraphViz
// files beside it.
#pragma once

#include <string>

#include "DSI/DSILog.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class TextFile;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AENode;

// The dumps hold the statement's literals, so they are written only into the log directory, owner-only
// and never through a symbolic link, and only when a data engine property asks for them.
class AETreeLog : public DSI::DSILog {
public:
    // Appends to fileName in the log directory at the trace level whatever the driver-wide level.
    explicit AETreeLog(const Support::orvex_wstring& fileName);

    // One line per node in pre-order, indented by depth.
    void LogAETree(AENode* node);

    // Whether the log directory may take dumps: an existing directory other than the working
    // directory. Callers ask before they make a dump.
    static bool HasDumpDirectory();
    // A new (or emptied) file of that name in the log directory, or null when the log directory is
    // not an existing directory apart from the working directory. name is a plain file name.
    static Support::AutoPtr<Support::TextFile> OpenGraphVizFile(const std::string& name);
    // The subtree as one GraphViz digraph.
    static void WriteAETreeGraphViz(Support::TextFile& file, AENode* node);

protected:
    // Debug lines are the tree's own lines: no time stamp, level or names before them.
    void FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                          const char* functionName, std::string& out) override;
};

}  // namespace Orvex::SQLEngine
