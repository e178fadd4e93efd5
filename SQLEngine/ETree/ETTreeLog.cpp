#include "SQLEngine/ETree/ETTreeLog.h"

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/AETreeLog.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETTreeLogVisitor.h"
#include "SQLEngine/ETree/ETTreeWalker.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {
constexpr int32_t kTreeLogProperty = 8;
}  // namespace

ETTreeLog::ETTreeLog(const orvex_wstring& fileName) : DSILog(fileName) {
    SetLogLevel(Support::LOG_TRACE);
    SetLogNamespace("Orvex::SQLEngine");
}

void ETTreeLog::LogTree(ETNode* root) {
    ETTreeLogVisitor visitor(this);
    for (ETTreeWalker walker(root); walker.HasMore();) {
        visitor.SetLevel(walker.GetNextLevel());
        walker.GetNext()->Accept(visitor);
    }
}

void ETTreeLog::LogETree(const DSIExtDataEngineContext& context, ETNode* root) {
    if (!context.IsEngineSwitchOn(kTreeLogProperty) || !AETreeLog::HasDumpDirectory()) {
        return;
    }
    ETTreeLog log(orvex_wstring(u"ETree.log"));
    log.LogTrace("Orvex::SQLEngine", "ETResult", "LogETree", "%s",
                 "ETree ==========================================================");
    log.LogTree(root);
}

orvex_wstring ETTreeLog::GetTreeText(ETNode* root) {
    std::u16string text;
    bool first = true;
    for (ETTreeWalker walker(root); walker.HasMore();) {
        const uint64_t level = walker.GetNextLevel();
        const orvex_wstring line = walker.GetNext()->GetLogString();
        if (!first) {
            text += u"\r\n";
        }
        first = false;
        text.append(level * 4, u' ');
        text.append(line.GetConstBuffer(), static_cast<size_t>(line.GetLength()));
    }
    return orvex_wstring(text);
}

void ETTreeLog::FormatLinePrefix(Support::LogLevel level, const char* nameSpace, const char* className,
                                 const char* functionName, std::string& out) {
    if (level != Support::LOG_DEBUG) {
        DSILog::FormatLinePrefix(level, nameSpace, className, functionName, out);
    }
}

}  // namespace Orvex::SQLEngine
