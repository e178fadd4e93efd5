#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"

#include <cstdint>
#include <string>

#include "SQLEngine/AETree/AENode.h"
#include "Support/EncodingType.h"
#include "Support/TextFile.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

namespace {

std::string NodeId(const AENode* node) {
    return "n" + std::to_string(reinterpret_cast<uintptr_t>(node));
}

std::string QuotedLabel(const AENode* node) {
    std::string label("\"");
    for (const char c : node->GetLogString().GetAsEncodedString(Support::ENC_UTF8)) {
        switch (c) {
        case '\\':
            label += "\\\\";
            break;
        case '"':
            label += "\\\"";
            break;
        case '\n':
            label += "\\n";
            break;
        case '\r':
            label += "\\r";
            break;
        default:
            label += c;
            break;
        }
    }
    return label + "\"";
}

}  // namespace

AEGraphVizLogVisitor::AEGraphVizLogVisitor(Support::TextFile* file) : m_file(file) {}

void AEGraphVizLogVisitor::DefaultVisit(AENode* node) {
    const uint64_t count = node->GetNumChildren();
    if (count == 0) {
        return;
    }
    const std::string edgePrefix = NodeId(node) + " -> ";
    for (uint64_t i = 0; i < count; ++i) {
        const AENode* child = node->GetChild(i);
        if (child == nullptr) {
            continue;
        }
        m_file->WriteLine(edgePrefix + NodeId(child));
        m_file->WriteLine(NodeId(child) + "[label = " + QuotedLabel(child) + "]");
    }
}

}  // namespace Orvex::SQLEngine
