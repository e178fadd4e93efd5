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
    return m_stack.size();
}

PSParseNode* PSTreeWalker::GetNext() {
    PSParseNode* current = m_next;
    if (current == nullptr) {
        ThrowSEInvalidOperation("GetNext", kPSTreeWalkerUnit, __LINE__);
    }
    if (current->GetChildCount() != 0) {
        // The only step that can fail; nothing has moved yet.
        m_stack.emplace_back(current);
    }
    m_next = nullptr;
    while (!m_stack.empty()) {
        if (m_stack.back().HasMore()) {
            m_next = m_stack.back().GetNext();
            break;
        }
        m_stack.pop_back();
    }
    return current;
}

}  // namespace Orvex::SQLEngine
