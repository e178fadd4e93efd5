#include "SQLEngine/ETree/Relational/ETUnionAll.h"

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kUnionAllUnit = "ETree\\Relational\\ETUnionAll";
constexpr unsigned char kUnionAllLeftMark = 'L';
constexpr unsigned char kUnionAllRightMark = 'R';
}  // namespace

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
    return left != 0 && left < UINT16_MAX && left == GetRightOperand()->GetBookmarkSize()
               ? static_cast<uint16_t>(left + 1)
               : 0;
}

// Both inputs' bookmarks have the same size, so their bytes cannot tell them apart: a leading byte
// does. Buffers are copied and reused by whoever keeps the bookmarks (a sort's long-data column), so
// nothing but the bytes may carry the side.
void ETUnionAll::GetBookmark(void* out_bookmark) {
    auto* bytes = static_cast<unsigned char*>(out_bookmark);
    bytes[0] = m_readingLeft ? kUnionAllLeftMark : kUnionAllRightMark;
    (m_readingLeft ? GetLeftOperand() : GetRightOperand())->GetBookmark(bytes + 1);
}

bool ETUnionAll::GotoBookmark(const void* in_bookmark) {
    const auto* bytes = static_cast<const unsigned char*>(in_bookmark);
    if (bytes[0] != kUnionAllLeftMark && bytes[0] != kUnionAllRightMark) {
        ThrowSEInvalidArgument(kUnionAllUnit, __LINE__);
    }
    m_readingLeft = bytes[0] == kUnionAllLeftMark;
    return (m_readingLeft ? GetLeftOperand() : GetRightOperand())->GotoBookmark(bytes + 1);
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
