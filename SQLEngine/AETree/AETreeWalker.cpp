#include "SQLEngine/AETree/AETreeWalker.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAETreeWalkerUnit = "AETree\\AETreeWalker";
}  // namespace

AETreeWalker::AETreeWalker(AENode* root) : m_nextNode(root) {
    if (root == nullptr) {
        ThrowSEInvalidArgument(kAETreeWalkerUnit, __LINE__);
    }
}

uint64_t AETreeWalker::GetNextLevel() const {
    if (m_nextNode == nullptr) {
        ThrowSEInvalidOperation("GetNextLevel", kAETreeWalkerUnit, __LINE__);
    }
    return m_iterators.size();
}

AENode* AETreeWalker::GetNext() {
    if (m_nextNode == nullptr) {
        ThrowSEInvalidOperation("GetNext", kAETreeWalkerUnit, __LINE__);
    }
    m_currentNode = m_nextNode;
    if (m_currentNode->GetNumChildren() != 0) {
        m_iterators.emplace_back(m_currentNode);
    }
    Advance();
    return m_currentNode;
}

// Advancing again exactly when the current node's own iterator was popped: the pending node is then
// its first child, and the sibling or the node after the subtree comes next. Parent links are not
// asked, since a shared value node's link names only the parent that stored it last.
void AETreeWalker::SkipCurSubTree() {
    if (m_currentNode == nullptr) {
        ThrowSEInvalidOperation("SkipCurSubTree", kAETreeWalkerUnit, __LINE__);
    }
    if (!m_iterators.empty() && m_iterators.back().GetNode() == m_currentNode) {
        m_iterators.pop_back();
        Advance();
    }
}

void AETreeWalker::Advance() {
    m_nextNode = nullptr;
    while (!m_iterators.empty()) {
        AENodeIterator& top = m_iterators.back();
        if (!top.HasMore()) {
            m_iterators.pop_back();
            continue;
        }
        AENode* child = top.GetNext();
        if (child != nullptr) {
            m_nextNode = child;
            return;
        }
    }
}

}  // namespace Orvex::SQLEngine
