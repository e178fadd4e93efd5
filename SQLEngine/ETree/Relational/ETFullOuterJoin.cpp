#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"

#include <algorithm>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
// Flags kept at first when the right input cannot tell its row count; more are added as rows come.
constexpr size_t kFullOuterJoinUnknownCountFlags = 1000;
// A count is only where the flags start: a source that claims billions of rows must not cost that
// much memory before it has given one.
constexpr int64_t kFullOuterJoinMostFlagsAtOpen = 1 << 20;
}  // namespace

ETFullOuterJoin::ETFullOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
                                 Support::AutoPtr<ETRelationalExpr> right,
                                 Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag)
    : ETJoin(std::move(left), std::move(right), std::move(condition), false, cancelFlag) {
    if (GetCondition() == nullptr) {
        ThrowSEInvalidArgument("ETree\\Relational\\ETFullOuterJoin", __LINE__);
    }
}

void ETFullOuterJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitFullOuterJoin(this);
}

Support::orvex_wstring ETFullOuterJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETFullOuterJoin");
}

void ETFullOuterJoin::Open(int32_t cursorType) {
    ETJoin::Open(cursorType);
    const int64_t count = GetRightOperand()->GetRowCount();
    m_matchedInner.assign(count < 0 ? kFullOuterJoinUnknownCountFlags
                                    : static_cast<size_t>(std::min(count, kFullOuterJoinMostFlagsAtOpen)),
                          0);
}

void ETFullOuterJoin::ResetLoopState() {
    ETJoin::ResetLoopState();
    m_innerPosition = -1;
    m_emittingUnmatched = false;
    std::fill(m_matchedInner.begin(), m_matchedInner.end(), 0);
}

void ETFullOuterJoin::MarkSeen(int64_t position, bool matched) {
    const auto needed = static_cast<size_t>(position + 1);
    if (m_matchedInner.size() < needed) {
        m_matchedInner.resize(needed, 0);
    }
    if (matched) {
        m_matchedInner[static_cast<size_t>(position)] = 1;
    }
}

bool ETFullOuterJoin::DoMove(ETMoveRequest& request) {
    if (m_emittingUnmatched) {
        return MoveToUnmatchedInner(request);
    }
    ETRelationalExpr* inner = GetRightOperand();
    for (;;) {
        CheckCanceled();
        if (m_needNextLeftRow) {
            inner->Reset();
            m_innerPosition = -1;
            if (!MoveOuter(request)) {
                // The right rows left over, read once more from the start the Reset above gave.
                m_emittingUnmatched = true;
                m_matched = true;
                return MoveToUnmatchedInner(request);
            }
            m_matched = false;
            m_needNextLeftRow = false;
        }
        if (!inner->Move(request)) {
            m_needNextLeftRow = true;
            MarkSeen(m_innerPosition, false);
            if (!m_matched) {
                return true;
            }
            continue;
        }
        ++m_innerPosition;
        if (GetCondition()->Evaluate() == ET_TRUE) {
            m_matched = true;
            MarkSeen(m_innerPosition, true);
            return true;
        }
    }
}

bool ETFullOuterJoin::MoveToUnmatchedInner(ETMoveRequest& request) {
    ETRelationalExpr* inner = GetRightOperand();
    for (;;) {
        CheckCanceled();
        if (!inner->Move(request)) {
            return false;
        }
        ++m_innerPosition;
        const auto position = static_cast<size_t>(m_innerPosition);
        if (position >= m_matchedInner.size() || m_matchedInner[position] == 0) {
            return true;
        }
    }
}

}  // namespace Orvex::SQLEngine
