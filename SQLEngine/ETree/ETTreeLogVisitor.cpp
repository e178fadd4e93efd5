#include "SQLEngine/ETree/ETTreeLogVisitor.h"

#include <string>

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/SEUtils.h"
#include "Support/ILogger.h"

namespace Orvex::SQLEngine {

ETTreeLogVisitor::ETTreeLogVisitor(Support::ILogger* log) : m_log(log) {}

void ETTreeLogVisitor::DefaultVisit(ETNode* node) {
    const std::string line = SEUtils::FormatTreeLogLine(m_level, node->GetLogString());
    m_log->LogDebug("Orvex::SQLEngine", "ETTreeLogVisitor", "DefaultVisit", "%s", line.c_str());
}

}  // namespace Orvex::SQLEngine
