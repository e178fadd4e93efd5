#include "SQLEngine/Parser/PSTreeWalker.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kPSTreeWalkerUnit = "Parser\\PSTreeWalker";
}  // namespace

PSTreeWalker::PSTreeWalker(PSParseNode* root) : m_next(root) {
    if (root == nullptr) {
        ThrowSEInvalidArgument(kPSTreeWalkerUnit, __LINE__);
    }
}

uint64_t PSTreeWalker::GetNextLevel() const {
    if (m_next == nullptr) {
        ThrowSEInvalidOperation("GetNextLevel", kPSTreeWalkerUnit, __LINE__);
    }
    return m_stack.GetSize();
}

PSParseNode* PSTreeWalker::GetNext() {
    PSParseNode* current = m_next;
    if (current == nullptr) {
        ThrowSEInvalidOperation("GetNext", kPSTreeWalkerUnit, __LINE__);
    }
    if (current->GetChildCount() != 0) {
        // The only step that can fail; nothing has moved yet.
        m_stack.PushBack(Level{current, 0});
    }
    m_next = nullptr;
    while (m_stack.GetSize() != 0) {
        Level& top = m_stack.Back();
        if (top.nextChild < top.node->GetChildCount()) {
            m_next = top.node->GetChild(top.nextChild++);
            break;
        }
        m_stack.PopBack();
    }
    return current;
}

}  // namespace Orvex::SQLEngine
