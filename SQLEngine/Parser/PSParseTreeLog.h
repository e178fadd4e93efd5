// PSParseTreeLog: the debug dump of parse trees, a log file in the log directory that takes every tree
// line as it stands and every other line in the usual log form.
#pragma once

#include <string>

#include "DSI/DSILog.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class PSParseNode;

class PSParseTreeLog : public DSI::DSILog {
public:
    // Opens fileName in the log directory at the trace level whatever the driver-wide level, so the dump
    // is written whenever the data engine asks for it.
    explicit PSParseTreeLog(const Support::orvex_wstring& fileName);

    // Writes root and everything below it, one line per node in pre-order.
    void LogParseTree(PSParseNode* root);

protected:
    // Debug lines are the tree's own lines: no time stamp, level or names before them.
    void FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                          const char* functionName, std::string& out) override;
};

}  // namespace Orvex::SQLEngine
