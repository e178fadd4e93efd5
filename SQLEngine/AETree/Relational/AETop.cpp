#include "SQLEngine/AETree/Relational/AETop.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAETopUnit = "AETree\\Relational\\AETop";
}  // namespace

AETop::AETop(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> topNExpr,
             bool isPercent)
    : AEUnaryRelationalExpr(std::move(operand)), m_topNExpr(std::move(topNExpr)), m_isPercent(isPercent) {
    if (!m_topNExpr) {
        ThrowSEInvalidArgument(kAETopUnit, __LINE__);
    }
    m_topNExpr->SetParent(this);
}

AETop::AETop(const AETop& other)
    : AEUnaryRelationalExpr(other),
      m_topNExpr(AECloneOperand<Support::SharedPtr<AEValueExpr>>(other.m_topNExpr.Get())),
      m_isPercent(other.m_isPercent) {
    m_topNExpr->SetParent(this);
}

AETop::~AETop() {
    AEReleaseOperand(m_topNExpr);
}

void AETop::Accept(AENodeVisitor& visitor) {
    visitor.VisitTop(this);
}

AETop* AETop::Clone() const {
    return new AETop(*this);
}

AENodeType AETop::GetNodeType() const {
    return AE_NT_TOP;
}

Support::orvex_wstring AETop::GetLogString() const {
    return Support::orvex_wstring(u"AETop");
}

const AETop* AETop::GetAsTop() const {
    return this;
}

AETop* AETop::GetAsTop() {
    return this;
}

uint16_t AETop::GetColumnCount() {
    return RequireOperand()->GetColumnCount();
}

DSI::IColumn* AETop::GetColumn(uint16_t index) {
    return RequireOperand()->GetColumn(index);
}

Support::SharedPtr<AEValueExpr> AETop::ReplaceTopNExpr(Support::SharedPtr<AEValueExpr> topNExpr) {
    if (!topNExpr) {
        ThrowSEInvalidArgument(kAETopUnit, __LINE__);
    }
    topNExpr->SetParent(this);
    std::swap(m_topNExpr, topNExpr);
    return topNExpr;
}

}  // namespace Orvex::SQLEngine
