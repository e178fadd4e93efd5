#include "SQLEngine/AETree/AETreeLogVisitor.h"

#include <string>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/SEUtils.h"
#include "Support/ILogger.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

AETreeLogVisitor::AETreeLogVisitor(Support::ILogger* log) : m_log(log) {}

void AETreeLogVisitor::DefaultVisit(AENode* node) {
    // One line per node even when a literal holds line breaks.
    const std::string line = SEUtils::FormatTreeLogLine(m_level, node->GetLogString());
    m_log->LogDebug("Orvex::SQLEngine", "AETreeLogVisitor", "DefaultVisit", "%s", line.c_str());
}

}  // namespace Orvex::SQLEngine
