#include "SQLEngine/AETree/Relational/AESort.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAESortUnit = "AETree\\AESort";
}  // namespace

AESort::AESort(Support::AutoPtr<AERelationalExpr> operand,
               Support::AutoPtr<std::vector<AESortSpec>> sortSpecs, uint16_t visibleColumnCount)
    : AEUnaryRelationalExpr(std::move(operand)),
      m_sortSpecs(std::move(sortSpecs)),
      m_visibleColumnCount(visibleColumnCount) {
    if (!m_sortSpecs) {
        ThrowSEInvalidArgument(kAESortUnit, __LINE__);
    }
    const uint16_t columns = RequireOperand()->GetColumnCount();
    for (const AESortSpec& spec : *m_sortSpecs) {
        if (spec.m_columnNumber >= columns) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::OrderByPositionNumberOutOfRange));
        }
    }
}

AESort::AESort(const AESort& other)
    : AEUnaryRelationalExpr(other),
      m_sortSpecs(new std::vector<AESortSpec>(*other.m_sortSpecs)),
      m_visibleColumnCount(other.m_visibleColumnCount) {}

void AESort::Accept(AENodeVisitor& visitor) {
    visitor.VisitSort(this);
}

AESort* AESort::Clone() const {
    return new AESort(*this);
}

AENodeType AESort::GetNodeType() const {
    return AE_NT_SORT;
}

Support::orvex_wstring AESort::GetLogString() const {
    return Support::orvex_wstring(u"AESort");
}

const AESort* AESort::GetAsSort() const {
    return this;
}

AESort* AESort::GetAsSort() {
    return this;
}

uint16_t AESort::GetColumnCount() {
    return m_visibleColumnCount != 0 ? m_visibleColumnCount : RequireOperand()->GetColumnCount();
}

DSI::IColumn* AESort::GetColumn(uint16_t index) {
    if (index >= GetColumnCount()) {
        ThrowSEInvalidArgument(kAESortUnit, __LINE__);
    }
    return RequireOperand()->GetColumn(index);
}

}  // namespace Orvex::SQLEngine
