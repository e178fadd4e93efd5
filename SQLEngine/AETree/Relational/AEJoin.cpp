#include "SQLEngine/AETree/Relational/AEJoin.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEJoinUnit = "AETree\\Relational\\AEJoin";

constexpr const char16_t* kJoinTypeNames[] = {u"AE_INNER_JOIN", u"AE_LEFT_OUTER_JOIN", u"AE_RIGHT_OUTER_JOIN",
                                              u"AE_FULL_OUTER_JOIN"};
static_assert(sizeof(kJoinTypeNames) / sizeof(kJoinTypeNames[0]) == 4);

int32_t CheckedJoinType(int32_t joinType) {
    if (static_cast<uint32_t>(joinType) > AE_FULL_OUTER_JOIN) {
        ThrowSEInvalidArgument(kAEJoinUnit, __LINE__);
    }
    return joinType;
}

}  // namespace

AEJoin::AEJoin(int32_t joinType, Support::AutoPtr<AERelationalExpr> left,
               Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryRelationalExpr(std::move(left), std::move(right)), m_joinType(CheckedJoinType(joinType)) {}

AEJoin::AEJoin(int32_t joinType, Support::AutoPtr<AERelationalExpr> left,
               Support::AutoPtr<AERelationalExpr> right, Support::AutoPtr<AEBooleanExpr> condition)
    : AEBinaryRelationalExpr(std::move(left), std::move(right)), m_joinType(CheckedJoinType(joinType)) {
    m_condition.Set(std::move(condition), this, "SetJoinCond", kAEJoinUnit, __LINE__);
}

AEJoin::AEJoin(const AEJoin& other) : AEBinaryRelationalExpr(other), m_joinType(other.m_joinType) {
    m_condition.CloneFrom(other.m_condition, this);
}

// The condition goes before the operands.
AEJoin::~AEJoin() {
    m_condition.Reset();
}

void AEJoin::Accept(AENodeVisitor& visitor) {
    visitor.VisitJoin(this);
}

AEJoin* AEJoin::Clone() const {
    return new AEJoin(*this);
}

AENodeType AEJoin::GetNodeType() const {
    return AE_NT_JOIN;
}

Support::orvex_wstring AEJoin::GetLogString() const {
    Support::orvex_wstring text(u"AEJoin: ");
    text += GetJoinTypeName(m_joinType);
    return text;
}

uint64_t AEJoin::GetNumChildren() const {
    return 3;
}

const AENode* AEJoin::GetChild(uint64_t index) const {
    return ChildAt(index);
}

AENode* AEJoin::GetChild(uint64_t index) {
    return ChildAt(index);
}

AENode* AEJoin::ChildAt(uint64_t index) const {
    if (index == 2) {
        return m_condition.Get();
    }
    return const_cast<AEJoin*>(this)->AEBinaryRelationalExpr::GetChild(index);
}

void AEJoin::Validate() {
    if (GetLeftOperand() == nullptr || GetRightOperand() == nullptr || m_condition.IsEmpty()) {
        ThrowAEInvalidAet(kAEJoinUnit, __LINE__);
    }
    AENode::Validate();
}

const AEJoin* AEJoin::GetAsJoin() const {
    return this;
}

AEJoin* AEJoin::GetAsJoin() {
    return this;
}

uint16_t AEJoin::GetColumnCount() {
    return ConcatenatedColumnCount();
}

DSI::IColumn* AEJoin::GetColumn(uint16_t index) {
    return ConcatenatedColumn(index, kAEJoinUnit);
}

bool AEJoin::FindQColumn(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info) {
    return FindInOperands(name, caseSensitive, out_info, kAEJoinUnit);
}

void AEJoin::SetDataNeeded(uint16_t column, bool isNeeded) {
    RouteDataNeeded(column, isNeeded);
}

void AEJoin::SetJoinCond(Support::AutoPtr<AEBooleanExpr>&& condition) {
    m_condition.Set(std::move(condition), this, "SetJoinCond", kAEJoinUnit, __LINE__);
}

Support::AutoPtr<AEBooleanExpr> AEJoin::TakeJoinCond() {
    return m_condition.Take("TakeJoinCond", kAEJoinUnit, __LINE__);
}

Support::orvex_wstring AEJoin::GetJoinTypeName(int32_t joinType) {
    return Support::orvex_wstring(kJoinTypeNames[CheckedJoinType(joinType)]);
}

}  // namespace Orvex::SQLEngine
