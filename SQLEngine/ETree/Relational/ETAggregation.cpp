#include "SQLEngine/ETree/Relational/ETAggregation.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETAggregationUnit = "ETree\\Relational\\ETAggregation";

}  // namespace

ETAggregation::ETAggregation(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETValueList> values,
                             AEValueList* outputColumns, const SECancelFlag* cancelFlag, bool grouped)
    : ETBinaryLeftRelationalExpr(std::move(input), std::move(values)),
      m_outputColumns(outputColumns),
      m_rowListener(GetRightOperand()),
      m_grouped(grouped),
      m_cancelFlag(cancelFlag) {
    if (m_outputColumns == nullptr || m_cancelFlag == nullptr) {
        ThrowSEInvalidArgument(kETAggregationUnit, 70);
    }
}

void ETAggregation::Accept(ETNodeVisitor& visitor) {
    visitor.VisitAggregation(this);
}

Support::orvex_wstring ETAggregation::GetLogString() const {
    return u"ETAggregation";
}

void ETAggregation::Open(int32_t) {
    m_done = false;
    GetInput()->Open(0);
    GetRightOperand()->Open();
}

void ETAggregation::Close() {
    GetInput()->Close();
    GetRightOperand()->Close();
}

void ETAggregation::Reset() {
    GetRightOperand()->Reset();
    GetInput()->Reset();
    m_done = false;
}

DSI::IColumn* ETAggregation::GetColumn(uint16_t column) {
    if (column >= GetColumnCount() || column >= m_outputColumns->GetNumChildren()) {
        ThrowSEInvalidArgument(kETAggregationUnit, 96);
    }
    return m_outputColumns->GetValue(column);
}

bool ETAggregation::DoMove(ETMoveRequest& request) {
    CheckOperationCanceled(*m_cancelFlag);
    ETValueList* values = GetRightOperand();
    values->Reset();
    if (m_grouped) {
        // The distinct move tells the listener of every row of the group it reads.
        return GetInput()->Move(request);
    }
    if (m_done) {
        return false;
    }
    ETRelationalExpr* input = GetInput();
    ETMoveRequest next{2, 1};
    while (CheckOperationCanceled(*m_cancelFlag) && input->Move(next)) {
        values->Update();
    }
    m_done = true;
    return true;
}

}  // namespace Orvex::SQLEngine
