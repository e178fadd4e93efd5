#include "SQLEngine/AETree/Relational/AEAggregate.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEAggregateUnit = "AETree\\Relational\\AEAggregate";
}  // namespace

AEAggregate::AEAggregate(Support::AutoPtr<AERelationalExpr> operand,
                         Support::AutoPtr<AEValueList> groupingList, const GroupingMap& groupingMap,
                         Support::AutoPtr<AEValueList> aggregationList, AEQueryScope* queryScope)
    : AEUnaryRelationalExpr(std::move(operand)), m_groupingMap(groupingMap), m_queryScope(queryScope) {
    m_aggregationList.Set(std::move(aggregationList), this, "SetAggregationList", kAEAggregateUnit, __LINE__);
    if (groupingList) {
        m_groupingList.Set(std::move(groupingList), this, "SetGroupingList", kAEAggregateUnit, __LINE__);
    }
    CheckAggregateArguments();
}

AEAggregate::AEAggregate(const AEAggregate& other)
    : AEUnaryRelationalExpr(other), m_groupingMap(other.m_groupingMap), m_queryScope(other.m_queryScope) {
    m_aggregationList.CloneFrom(other.m_aggregationList, this);
    m_groupingList.CloneFrom(other.m_groupingList, this);
}

// The aggregation list, then the grouping list, then the operand.
AEAggregate::~AEAggregate() {
    m_aggregationList.Reset();
    m_groupingList.Reset();
}

void AEAggregate::Accept(AENodeVisitor& visitor) {
    visitor.VisitAggregate(this);
}

AEAggregate* AEAggregate::Clone() const {
    return new AEAggregate(*this);
}

AENodeType AEAggregate::GetNodeType() const {
    return AE_NT_AGGREGATE;
}

Support::orvex_wstring AEAggregate::GetLogString() const {
    return Support::orvex_wstring(u"AEAggregate");
}

uint64_t AEAggregate::GetNumChildren() const {
    return HasGroupingList() ? 3 : 2;
}

const AENode* AEAggregate::GetChild(uint64_t index) const {
    return ChildAt(index);
}

AENode* AEAggregate::GetChild(uint64_t index) {
    return ChildAt(index);
}

AENode* AEAggregate::ChildAt(uint64_t index) const {
    switch (index) {
    case 0:
        return const_cast<AEAggregate*>(this)->GetOperand();
    case 1:
        return m_aggregationList.Get();
    case 2:
        if (HasGroupingList()) {
            return m_groupingList.Get();
        }
        break;
    default:
        break;
    }
    ThrowSEInvalidArgument(kAEAggregateUnit, __LINE__);
}

const AEAggregate* AEAggregate::GetAsAggregate() const {
    return this;
}

AEAggregate* AEAggregate::GetAsAggregate() {
    return this;
}

uint16_t AEAggregate::GetColumnCount() {
    return static_cast<uint16_t>(m_aggregationList.Get()->GetNumChildren());
}

DSI::IColumn* AEAggregate::GetColumn(uint16_t index) {
    if (index >= m_aggregationList.Get()->GetNumChildren()) {
        ThrowSEInvalidArgument(kAEAggregateUnit, __LINE__);
    }
    return m_aggregationList.Get()->GetValue(index);
}

bool AEAggregate::HasGroupingList() const {
    return !m_groupingList.IsEmpty() && m_groupingList.Get()->GetNumChildren() > 0;
}

void AEAggregate::CheckAggregateArguments() const {
    const AEValueList* list = m_aggregationList.Get();
    for (uint64_t i = 0; i < list->GetNumChildren(); ++i) {
        if (list->GetChild(i)->GetNodeType() == AE_NT_PARAMETER) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed),
                                      {Support::orvex_wstring(u"GROUP BY")});
        }
    }
}

}  // namespace Orvex::SQLEngine
