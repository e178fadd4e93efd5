#include "SQLEngine/AEProcessor/AEBuilder/AEQuerySpecInfo.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEClauseKind.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;

namespace {

constexpr const char* kQuerySpecInfoUnit = "AEBuilder\\AEQuerySpecInfo";

}  // namespace

AEQuerySpecInfo::AEQuerySpecInfo() : m_lastClause(AE_CLAUSE_GROUP_BY) {}

Support::AutoPtr<AEValueList> AEQuerySpecInfo::TakeAggrList() {
    if (m_aggrListTaken) {
        ThrowSEInvalidOperation("TakeAggrList", kQuerySpecInfoUnit, __LINE__);
    }
    m_aggrListTaken = true;
    if (m_aggrList == nullptr) {
        return Support::AutoPtr<AEValueList>(new AEValueList());
    }
    return std::move(m_aggrList);
}

AEValueList& AEQuerySpecInfo::ListForAdding() {
    if (m_aggrList == nullptr) {
        m_aggrList.reset(new AEValueList());
    }
    return *m_aggrList;
}

uint64_t AEQuerySpecInfo::GetEntryCount() const {
    return m_aggrList == nullptr ? 0 : m_aggrList->GetNumChildren();
}

uint16_t AEQuerySpecInfo::AddGroupingExpr(SharedPtr<AEValueExpr> expression) {
    if (m_lastClause != AE_CLAUSE_GROUP_BY || m_aggrListTaken) {
        ThrowSELogicError(kQuerySpecInfoUnit, __LINE__);
    }
    const uint64_t index = ListForAdding().AddNode(std::move(expression));
    ++m_groupingCount;
    return static_cast<uint16_t>(index);
}

uint16_t AEQuerySpecInfo::AddAggregate(SharedPtr<AEValueExpr> aggregate, int32_t clause,
                                       SharedPtr<AEValueExpr>& out_registered) {
    if (clause < m_lastClause || clause == AE_CLAUSE_GROUP_BY || m_aggrListTaken) {
        ThrowSELogicError(kQuerySpecInfoUnit, __LINE__);
    }
    uint16_t index = 0;
    if (!FindAggregate(*aggregate, index, out_registered)) {
        if (clause < AE_CLAUSE_HAVING || clause > AE_CLAUSE_ORDER_BY) {
            ThrowSEInvalidArgument(kQuerySpecInfoUnit, __LINE__);
        }
        if (GetEntryCount() >= 0xFFFF) {
            // Proxy columns index the list with 16 bits.
            ThrowSEInvalidArgument(kQuerySpecInfoUnit, __LINE__);
        }
        if (clause == AE_CLAUSE_ORDER_BY) {
            m_isProjectionNeeded = true;
        }
        out_registered = aggregate;
        index = static_cast<uint16_t>(ListForAdding().AddNode(std::move(aggregate)));
    }
    m_lastClause = clause;
    return index;
}

bool AEQuerySpecInfo::FindGroupingExpr(const AEValueExpr& expression, uint16_t& out_index,
                                       SharedPtr<AEValueExpr>& out_registered) const {
    return FindEntry(expression, 0, m_groupingCount, out_index, out_registered);
}

bool AEQuerySpecInfo::FindAggregate(const AEValueExpr& expression, uint16_t& out_index,
                                    SharedPtr<AEValueExpr>& out_registered) const {
    return FindEntry(expression, m_groupingCount, GetEntryCount(), out_index, out_registered);
}

bool AEQuerySpecInfo::FindEntry(const AEValueExpr& expression, uint64_t first, uint64_t end,
                                uint16_t& out_index, SharedPtr<AEValueExpr>& out_registered) const {
    for (uint64_t i = first; i < end; ++i) {
        AEValueExpr* entry = m_aggrList->GetValue(i);
        if (entry->IsEqual(&expression)) {
            out_index = static_cast<uint16_t>(i);
            out_registered = SharedPtr<AEValueExpr>(entry);
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::SQLEngine
