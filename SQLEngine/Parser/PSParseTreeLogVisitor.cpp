#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"

#include <string>

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "Support/EncodingType.h"
#include "Support/ILogger.h"

namespace Orvex::SQLEngine {

PSParseTreeLogVisitor::PSParseTreeLogVisitor(Support::ILogger& log) : m_log(log) {}

PSParseTreeLogVisitor::~PSParseTreeLogVisitor() = default;

void PSParseTreeLogVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitNullParseNode(PSNullParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitFlagParseNode(PSFlagParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitParameterParseNode(PSParameterParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitLiteralParseNode(PSLiteralParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitScalarFnParseNode(PSScalarFnParseNode* node) {
    WriteLogString(node);
}

void PSParseTreeLogVisitor::LogParseTree(PSParseNode* root) {
    m_depth = 0;
    m_depthStack.assign(1, 0);
    std::vector<PSParseNode*> pending{root};
    while (!pending.empty()) {
        PSParseNode* node = pending.back();
        pending.pop_back();
        node->Accept(*this);
        if (node->GetDataType() == PS_DT_NONTERMINAL) {
            // Last child first, so that the first child is written next.
            for (uint64_t i = node->GetChildCount(); i > 0; --i) {
                pending.push_back(node->GetChild(i - 1));
            }
        }
    }
}

void PSParseTreeLogVisitor::WriteLogString(PSParseNode* node) {
    std::string line(static_cast<size_t>(4 * m_depth), ' ');
    line += node->GetLogString().GetAsEncodedString(Support::ENC_UTF8);
    m_log.LogDebug("Orvex::SQLEngine", "PSParseTreeLogVisitor", "WriteLogString", "%s", line.c_str());
    UpdateDepth(node);
}

void PSParseTreeLogVisitor::UpdateDepth(PSParseNode* node) {
    const uint64_t count = node->GetDataType() == PS_DT_NONTERMINAL ? node->GetChildCount() : 0;
    if (count > 0) {
        ++m_depth;
        m_depthStack.insert(m_depthStack.end(), count - 1, m_depth);
    } else if (!m_depthStack.empty()) {
        m_depth = m_depthStack.back();
        m_depthStack.pop_back();
    }
}

}  // namespace Orvex::SQLEngine
