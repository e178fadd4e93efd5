#include "SQLEngine/ETree/ETNodeIterator.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETNodeIteratorUnit = "ETree\\ETNodeIterator";
}  // namespace

ETNodeIterator::ETNodeIterator(ETNode* node) : m_node(node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kETNodeIteratorUnit, __LINE__);
    }
}

bool ETNodeIterator::HasMore() const {
    return m_nextIndex < m_node->GetNumChildren();
}

ETNode* ETNodeIterator::GetNext() {
    if (!HasMore()) {
        ThrowSEInvalidOperation("GetNext", kETNodeIteratorUnit, __LINE__);
    }
    return m_node->GetChild(m_nextIndex++);
}

}  // namespace Orvex::SQLEngine
