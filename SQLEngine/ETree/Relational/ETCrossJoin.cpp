#include "SQLEngine/ETree/Relational/ETCrossJoin.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETCrossJoin::ETCrossJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                         const SECancelFlag* cancelFlag)
    : ETJoin(std::move(left), std::move(right), nullptr, false, cancelFlag) {}

void ETCrossJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitCrossJoin(this);
}

Support::orvex_wstring ETCrossJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETCrossJoin");
}

int64_t ETCrossJoin::GetRowCount() {
    const int64_t left = GetLeftOperand()->GetRowCount();
    const int64_t right = GetRightOperand()->GetRowCount();
    int64_t product = 0;
    if (left < 0 || right < 0 || __builtin_mul_overflow(left, right, &product)) {
        return -1;
    }
    return product;
}

bool ETCrossJoin::DoMove(ETMoveRequest& request) {
    ETRelationalExpr* left = GetLeftOperand();
    ETRelationalExpr* right = GetRightOperand();
    if (!m_needNextLeftRow) {
        CheckCanceled();
        if (right->Move(request)) {
            return true;
        }
        m_needNextLeftRow = true;
    }
    // An empty right input reads the whole left input and yields nothing.
    for (;;) {
        CheckCanceled();
        if (!left->Move(request)) {
            return false;
        }
        right->Reset();
        m_needNextLeftRow = false;
        if (right->Move(request)) {
            return true;
        }
        m_needNextLeftRow = true;
    }
}

}  // namespace Orvex::SQLEngine
