#include "SQLEngine/Parser/PSParseTreeLog.h"

#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"

namespace Orvex::SQLEngine {

PSParseTreeLog::PSParseTreeLog(const Support::orvex_wstring& fileName) : DSILog(fileName) {
    SetLogLevel(Support::LOG_TRACE);
    SetLogNamespace("Orvex::SQLEngine");
}

void PSParseTreeLog::LogParseTree(PSParseNode* root) {
    PSParseTreeLogVisitor(*this).LogParseTree(root);
}

void PSParseTreeLog::FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                                      const char* functionName, std::string& out) {
    if (level != Support::LOG_DEBUG) {
        DSILog::FormatLinePrefix(level, nameSpace, className, functionName, out);
    }
}

}  // namespace Orvex::SQLEngine
