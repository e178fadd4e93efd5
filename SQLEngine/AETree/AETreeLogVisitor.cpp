#include "SQLEngine/AETree/AETreeLogVisitor.h"

#include <string>

#include "SQLEngine/AETree/AENode.h"
#include "Support/ILogger.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

AETreeLogVisitor::AETreeLogVisitor(Support::ILogger* log) : m_log(log) {}

void AETreeLogVisitor::DefaultVisit(AENode* node) {
    std::string line(m_level * 4, ' ');
    // One line per node even when a literal holds line breaks.
    for (const char c : node->GetLogString().GetAsEncodedString(Support::orvex_wstring::GetAnsiEncoding())) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    m_log->LogDebug("Orvex::SQLEngine", "AETreeLogVisitor", "DefaultVisit", "%s", line.c_str());
}

}  // namespace Orvex::SQLEngine
