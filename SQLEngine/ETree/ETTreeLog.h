// ETTreeLog: the developers' log of execution trees, "ETree.log" in the log directory, one line per
// node; and the same tree as one text block.
#pragma once

#include <string>

#include "DSI/DSILog.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class ETNode;

// Written only when a data engine property asks for it, whatever the driver's log level; the file is
// owner-only and never opened through a symbolic link (DSILog). Its lines hold names, never values.
class ETTreeLog : public DSI::DSILog {
public:
    // Appends to fileName in the log directory at the trace level whatever the driver-wide level.
    explicit ETTreeLog(const Support::orvex_wstring& fileName);

    // One line per node in pre-order, indented by depth. A node whose log text throws ends the log
    // there; the lines before it stay.
    void LogTree(ETNode* root);

    // Appends the tree behind its header line to "ETree.log" when engine property 8 of the context is
    // exactly "Y"; otherwise, or when the log directory is none or the working directory, writes
    // nothing.
    static void LogETree(const DSIExtDataEngineContext& context, ETNode* root);

    // The same lines joined by "\r\n", without one after the last.
    static Support::orvex_wstring GetTreeText(ETNode* root);

protected:
    // Debug lines are the tree's own lines: no time stamp, level or names before them.
    void FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                          const char* functionName, std::string& out) override;
};

}  // namespace Orvex::SQLEngine
