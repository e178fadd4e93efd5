// PSRootParseNode: the owner of one parsed statement's tree: its root and every node made for it.
#pragma once

#include <utility>
#include <vector>

namespace Orvex::SQLEngine {

class PSParseNode;

class PSRootParseNode {
public:
    PSRootParseNode() = default;
    // Destroys every node of the statement, including those no longer reachable from the root.
    ~PSRootParseNode();

    PSRootParseNode(const PSRootParseNode&) = delete;
    PSRootParseNode& operator=(const PSRootParseNode&) = delete;

    // Still owned by this object.
    PSParseNode* GetRoot() const { return m_root; }
    void SetRoot(PSParseNode* root) { m_root = root; }
    void SetNodeList(std::vector<PSParseNode*> nodes) { m_nodes = std::move(nodes); }

private:
    PSParseNode* m_root = nullptr;
    std::vector<PSParseNode*> m_nodes;
};

}  // namespace Orvex::SQLEngine
