#include "SQLEngine/AETree/AENodeIterator.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAENodeIteratorUnit = "AETree\\AENodeIterator";
}  // namespace

AENodeIterator::AENodeIterator(AENode* node) : m_node(node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kAENodeIteratorUnit, __LINE__);
    }
}

bool AENodeIterator::HasMore() const {
    return m_nextIndex < m_node->GetNumChildren();
}

AENode* AENodeIterator::GetNext() {
    if (m_nextIndex >= m_node->GetNumChildren()) {
        ThrowSEInvalidOperation("GetNext", kAENodeIteratorUnit, __LINE__);
    }
    return m_node->GetChild(m_nextIndex++);
}

}  // namespace Orvex::SQLEngine
