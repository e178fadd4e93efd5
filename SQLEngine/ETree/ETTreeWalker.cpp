#include "SQLEngine/ETree/ETTreeWalker.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETTreeWalkerUnit = "ETree\\ETTreeWalker";
}  // namespace

ETTreeWalker::ETTreeWalker(ETNode* root) : m_nextNode(root) {
    if (root == nullptr) {
        ThrowSEInvalidArgument(kETTreeWalkerUnit, __LINE__);
    }
}

uint64_t ETTreeWalker::GetNextLevel() const {
    if (m_nextNode == nullptr) {
        ThrowSEInvalidOperation("GetNextLevel", kETTreeWalkerUnit, __LINE__);
    }
    return m_stack.size();
}

ETNode* ETTreeWalker::GetNext() {
    if (m_nextNode == nullptr) {
        ThrowSEInvalidOperation("GetNext", kETTreeWalkerUnit, __LINE__);
    }
    ETNode* answer = m_nextNode;
    if (answer->GetNumChildren() != 0) {
        m_stack.emplace_back(answer);
    }
    m_nextNode = nullptr;
    while (!m_stack.empty() && !m_stack.back().HasMore()) {
        m_stack.pop_back();
    }
    if (!m_stack.empty()) {
        m_nextNode = m_stack.back().GetNext();
    }
    return answer;
}

}  // namespace Orvex::SQLEngine
