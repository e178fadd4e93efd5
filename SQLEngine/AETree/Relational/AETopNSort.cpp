#include "SQLEngine/AETree/Relational/AETopNSort.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAETopNSortUnit = "AETree\\AETopNSort";
}  // namespace

AETopNSort::AETopNSort(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> topNExpr,
                       bool isPercent, Support::AutoPtr<std::vector<AESortSpec>> sortSpecs,
                       uint16_t visibleColumnCount)
    : AESort(std::move(operand), std::move(sortSpecs), visibleColumnCount),
      m_topNExpr(std::move(topNExpr)),
      m_isPercent(isPercent) {
    if (!m_topNExpr) {
        ThrowSEInvalidArgument(kAETopNSortUnit, __LINE__);
    }
    m_topNExpr->SetParent(this);
}

AETopNSort::AETopNSort(const AETopNSort& other)
    : AESort(other),
      m_topNExpr(AECloneOperand<Support::SharedPtr<AEValueExpr>>(other.m_topNExpr.Get())),
      m_isPercent(other.m_isPercent) {
    m_topNExpr->SetParent(this);
}

AETopNSort::~AETopNSort() {
    AEReleaseOperand(m_topNExpr);
}

void AETopNSort::Accept(AENodeVisitor& visitor) {
    visitor.VisitTopNSort(this);
}

AETopNSort* AETopNSort::Clone() const {
    return new AETopNSort(*this);
}

AENodeType AETopNSort::GetNodeType() const {
    return AE_NT_TOP_N_SORT;
}

Support::orvex_wstring AETopNSort::GetLogString() const {
    return Support::orvex_wstring(u"AETopNSort");
}

uint64_t AETopNSort::GetNumChildren() const {
    return 2;
}

const AENode* AETopNSort::GetChild(uint64_t index) const {
    return ChildAt(index);
}

AENode* AETopNSort::GetChild(uint64_t index) {
    return ChildAt(index);
}

AENode* AETopNSort::ChildAt(uint64_t index) const {
    if (index == 0) {
        return const_cast<AETopNSort*>(this)->GetOperand();
    }
    if (index == 1) {
        return m_topNExpr.Get();
    }
    ThrowSEInvalidArgument(kAETopNSortUnit, __LINE__);
}

const AETopNSort* AETopNSort::GetAsTopNSort() const {
    return this;
}

AETopNSort* AETopNSort::GetAsTopNSort() {
    return this;
}

}  // namespace Orvex::SQLEngine
