#include "SQLEngine/ETree/Relational/ETUnionAll.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETUnionAll::ETUnionAll(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right)
    : ETBinaryRelationalExpr(std::move(left), std::move(right)) {}

void ETUnionAll::Accept(ETNodeVisitor& visitor) {
    visitor.VisitUnionAll(this);
}

Support::orvex_wstring ETUnionAll::GetLogString() const {
    return u"ETUnionAll";
}

void ETUnionAll::Open(int32_t cursorType) {
    GetLeftOperand()->Open(cursorType);
    GetRightOperand()->Open(cursorType);
    m_readingLeft = true;
}

void ETUnionAll::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

void ETUnionAll::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
    m_readingLeft = true;
}

int64_t ETUnionAll::GetRowCount() {
    const int64_t left = GetLeftOperand()->GetRowCount();
    const int64_t right = GetRightOperand()->GetRowCount();
    if (left == -1 || right == -1) {
        return -1;
    }
    return left + right;
}

bool ETUnionAll::IsOffsetSupported() {
    return GetLeftOperand()->IsOffsetSupported() && GetRightOperand()->IsOffsetSupported();
}

bool ETUnionAll::RetrieveData(uint16_t column, ETDataRequest& request) {
    ETRelationalExpr* input = m_readingLeft ? GetLeftOperand() : GetRightOperand();
    return input->RetrieveData(column, request);
}

uint16_t ETUnionAll::GetBookmarkSize() {
    const uint16_t left = GetLeftOperand()->GetBookmarkSize();
    return left != 0 && left == GetRightOperand()->GetBookmarkSize() ? left : 0;
}

void ETUnionAll::GetBookmark(void* out_bookmark) {
    if (!m_readingLeft) {
        GetRightOperand()->GetBookmark(out_bookmark);
        return;
    }
    GetLeftOperand()->GetBookmark(out_bookmark);
    m_leftBookmarkBuffers.insert(reinterpret_cast<uintptr_t>(out_bookmark));
}

bool ETUnionAll::GotoBookmark(const void* in_bookmark) {
    const auto found = m_leftBookmarkBuffers.find(reinterpret_cast<uintptr_t>(in_bookmark));
    if (found == m_leftBookmarkBuffers.end()) {
        return GetRightOperand()->GotoBookmark(in_bookmark);
    }
    m_leftBookmarkBuffers.erase(found);
    return GetLeftOperand()->GotoBookmark(in_bookmark);
}

bool ETUnionAll::DoMove(ETMoveRequest& request) {
    if (!m_readingLeft) {
        return GetRightOperand()->Move(request);
    }
    if (GetLeftOperand()->Move(request)) {
        return true;
    }
    m_readingLeft = false;
    // Through Move, so this node's own listeners hear of the first right row as of any other.
    return Move(request);
}

}  // namespace Orvex::SQLEngine
