#include "SQLEngine/Parser/PSNodeIterator.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kPSNodeIteratorUnit = "Parser\\PSNodeIterator";
}  // namespace

PSNodeIterator::PSNodeIterator(PSParseNode* node) : m_node(node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kPSNodeIteratorUnit, __LINE__);
    }
}

bool PSNodeIterator::HasMore() const {
    return m_index < m_node->GetChildCount();
}

PSParseNode* PSNodeIterator::GetNext() {
    if (m_index >= m_node->GetChildCount()) {
        ThrowSEInvalidOperation("GetNext", kPSNodeIteratorUnit, __LINE__);
    }
    return m_node->GetChild(m_index++);
}

}  // namespace Orvex::SQLEngine
