#include "SQLEngine/Materializer/ETPushDownContainer.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kPushDownContainerUnit = "Materializer\\ETPushDownContainer";
}  // namespace

ETPushDownContainer::ETPushDownContainer(IPushDownContainer* parent)
    : m_parent(parent), m_isRescanned(IsRescanned(parent)) {}

ETPushDownContainer::ETPushDownContainer(IPushDownContainer* parent, const std::set<AERelationalExpr*>& scope)
    : m_parent(parent), m_scope(scope), m_isRescanned(IsRescanned(parent)) {}

bool ETPushDownContainer::IsRescanned(const IPushDownContainer* container) {
    const auto* own = dynamic_cast<const ETPushDownContainer*>(container);
    return own != nullptr && own->m_isRescanned;
}

void ETPushDownContainer::AddFilter(IPushDownFilter* filter) {
    if (filter == nullptr) {
        ThrowSEInvalidArgument(kPushDownContainerUnit, __LINE__);
    }
    m_filters.push_back(filter);
}

void ETPushDownContainer::SetSort(const std::vector<AESortSpec>* sort) {
    if (sort == nullptr) {
        ThrowSEInvalidArgument(kPushDownContainerUnit, __LINE__);
    }
    if (m_sort != nullptr) {
        ThrowSEInvalidOperation("SetSort", kPushDownContainerUnit, __LINE__);
    }
    m_sort = sort;
}

void ETPushDownContainer::AddReferencedRelation(AERelationalExpr* relation) {
    if (relation == nullptr) {
        ThrowSEInvalidArgument(kPushDownContainerUnit, __LINE__);
    }
    if (m_scope.count(relation) != 0) {
        return;
    }
    if (m_referenced.insert(relation).second && m_parent != nullptr) {
        m_parent->AddReferencedRelation(relation);
    }
}

}  // namespace Orvex::SQLEngine
