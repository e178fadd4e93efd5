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
    return m_levels.GetSize();
}

AENode* AETreeWalker::GetNext() {
    if (m_nextNode == nullptr) {
        ThrowSEInvalidOperation("GetNext", kAETreeWalkerUnit, __LINE__);
    }
    m_currentNode = m_nextNode;
    if (m_currentNode->GetNumChildren() != 0) {
        m_levels.PushBack(Level{m_currentNode, 0});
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
    if (m_levels.GetSize() != 0 && m_levels.Back().node == m_currentNode) {
        m_levels.PopBack();
        Advance();
    }
}

void AETreeWalker::Advance() {
    m_nextNode = nullptr;
    while (m_levels.GetSize() != 0) {
        Level& top = m_levels.Back();
        if (top.nextChild >= top.node->GetNumChildren()) {
            m_levels.PopBack();
            continue;
        }
        AENode* child = top.node->GetChild(top.nextChild++);
        if (child != nullptr) {
            m_nextNode = child;
            return;
        }
    }
}

}  // namespace Orvex::SQLEngine
