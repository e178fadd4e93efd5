#include "SQLEngine/AETree/Relational/AESelect.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAESelectUnit = "AETree\\Relational\\AESelect";
}  // namespace

AESelect::AESelect(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEBooleanExpr> condition)
    : AEUnaryRelationalExpr(std::move(operand)) {
    m_condition.Set(std::move(condition), this, "SetSelectCond", kAESelectUnit, __LINE__);
}

AESelect::AESelect(const AESelect& other) : AEUnaryRelationalExpr(other) {
    m_condition.CloneFrom(other.m_condition, this);
}

// The condition goes before the operand.
AESelect::~AESelect() {
    m_condition.Reset();
}

void AESelect::Accept(AENodeVisitor& visitor) {
    visitor.VisitSelect(this);
}

AESelect* AESelect::Clone() const {
    return new AESelect(*this);
}

AENodeType AESelect::GetNodeType() const {
    return AE_NT_SELECT;
}

Support::orvex_wstring AESelect::GetLogString() const {
    return Support::orvex_wstring(u"AESelect");
}

uint64_t AESelect::GetNumChildren() const {
    return 2;
}

const AENode* AESelect::GetChild(uint64_t index) const {
    return ChildAt(index);
}

AENode* AESelect::GetChild(uint64_t index) {
    return ChildAt(index);
}

AENode* AESelect::ChildAt(uint64_t index) const {
    if (index == 0) {
        return const_cast<AESelect*>(this)->GetOperand();
    }
    if (index == 1) {
        return m_condition.Get();
    }
    ThrowSEInvalidArgument(kAESelectUnit, __LINE__);
}

const AESelect* AESelect::GetAsSelect() const {
    return this;
}

AESelect* AESelect::GetAsSelect() {
    return this;
}

uint16_t AESelect::GetColumnCount() {
    return RequireOperand()->GetColumnCount();
}

DSI::IColumn* AESelect::GetColumn(uint16_t index) {
    return RequireOperand()->GetColumn(index);
}

void AESelect::SetSelectCond(Support::AutoPtr<AEBooleanExpr>&& condition) {
    m_condition.Set(std::move(condition), this, "SetSelectCond", kAESelectUnit, __LINE__);
}

Support::AutoPtr<AEBooleanExpr> AESelect::TakeSelectCond() {
    return m_condition.Take("TakeSelectCond", kAESelectUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
