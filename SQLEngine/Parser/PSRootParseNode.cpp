#include "SQLEngine/Parser/PSRootParseNode.h"

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

PSRootParseNode::~PSRootParseNode() {
    m_root = nullptr;
    // No node deletes another, so a tree of any depth is released without recursion.
    for (PSParseNode* node : m_nodes) {
        delete node;
    }
}

}  // namespace Orvex::SQLEngine
