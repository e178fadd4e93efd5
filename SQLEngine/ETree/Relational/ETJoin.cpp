#include "SQLEngine/ETree/Relational/ETJoin.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETIndexedJoinProbe.h"
#include "SQLEngine/ETree/Relational/ETOuterRelations.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETJoinUnit = "ETree\\Relational\\ETJoin";
}  // namespace

ETJoin::ETJoin(Support::AutoPtr<ETRelationalExpr> outer, Support::AutoPtr<ETRelationalExpr> inner,
               Support::AutoPtr<ETBooleanExpr> condition, bool firstIsInner, const SECancelFlag* cancelFlag)
    : ETBinaryRelationalExpr(std::move(outer), std::move(inner)),
      m_condition(std::move(condition)),
      m_cancelFlag(cancelFlag),
      m_firstIsInner(firstIsInner) {
    ETRelationalExpr* first = firstIsInner ? GetRightOperand() : GetLeftOperand();
    ETRelationalExpr* second = firstIsInner ? GetLeftOperand() : GetRightOperand();
    m_firstColumnCount = first->GetColumnCount();
    m_columnCount = static_cast<uint16_t>(m_firstColumnCount + second->GetColumnCount());
    // Tables below the inner input must keep what they cache: it is read once per outer row.
    GetRightOperand()->SetRescanned(true);
    if (m_condition) {
        m_condition->KeepOuterOperands(ETOuterRelations(GetLeftOperand()));
    }
}

void ETJoin::Open(int32_t cursorType) {
    if (m_condition) {
        m_condition->Open();
    }
    GetLeftOperand()->Open(cursorType);
    GetRightOperand()->Open(cursorType);
}

void ETJoin::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
    if (m_condition) {
        m_condition->Close();
    }
    ResetLoopState();
}

bool ETJoin::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen() &&
           (!m_condition || m_condition->IsOpen());
}

void ETJoin::Reset() {
    GetLeftOperand()->Reset();
    if (m_condition) {
        m_condition->Reset();
    }
    ResetLoopState();
}

void ETJoin::ResetLoopState() {
    m_needNextLeftRow = true;
    m_matched = false;
    ForgetOuterRow();
}

bool ETJoin::MoveOuter(ETMoveRequest& request) {
    ForgetOuterRow();
    return GetLeftOperand()->Move(request);
}

void ETJoin::ForgetOuterRow() {
    if (m_condition) {
        m_condition->ForgetOuterRow();
    }
}

ETRelationalExpr* ETJoin::ColumnSource(uint16_t& io_column, bool& out_isOuter) const {
    if (io_column >= m_columnCount) {
        ThrowSEInvalidArgument(kETJoinUnit, __LINE__);
    }
    const bool isFirst = io_column < m_firstColumnCount;
    if (!isFirst) {
        io_column = static_cast<uint16_t>(io_column - m_firstColumnCount);
    }
    out_isOuter = isFirst != m_firstIsInner;
    return out_isOuter ? GetLeftOperand() : GetRightOperand();
}

DSI::IColumn* ETJoin::GetColumn(uint16_t column) {
    bool isOuter = false;
    ETRelationalExpr* source = ColumnSource(column, isOuter);
    return source->GetColumn(column);
}

bool ETJoin::GetDataNeeded(uint16_t column) {
    bool isOuter = false;
    ETRelationalExpr* source = ColumnSource(column, isOuter);
    return source->GetDataNeeded(column);
}

bool ETJoin::IsOffsetSupported() {
    return GetLeftOperand()->IsOffsetSupported() && GetRightOperand()->IsOffsetSupported();
}

uint16_t ETJoin::GetBookmarkSize() {
    if (!m_bookmarkSizesKnown) {
        m_outerBookmarkSize = GetLeftOperand()->GetBookmarkSize();
        m_innerBookmarkSize = GetRightOperand()->GetBookmarkSize();
        m_bookmarkSizesKnown = true;
    }
    if (m_outerBookmarkSize == 0 || m_innerBookmarkSize == 0) {
        return 0;
    }
    return static_cast<uint16_t>(m_outerBookmarkSize + m_innerBookmarkSize);
}

void ETJoin::GetBookmark(void* out_bookmark) {
    if (GetBookmarkSize() == 0) {
        return;
    }
    GetLeftOperand()->GetBookmark(out_bookmark);
    GetRightOperand()->GetBookmark(static_cast<uint8_t*>(out_bookmark) + m_outerBookmarkSize);
}

bool ETJoin::GotoBookmark(const void* in_bookmark) {
    if (GetBookmarkSize() == 0) {
        return false;
    }
    ForgetOuterRow();
    if (!GetLeftOperand()->GotoBookmark(in_bookmark)) {
        return false;
    }
    return GetRightOperand()->GotoBookmark(static_cast<const uint8_t*>(in_bookmark) + m_outerBookmarkSize);
}

bool ETJoin::RetrieveColumn(uint16_t column, ETDataRequest& request, bool outerIsNull, bool innerIsNull) {
    bool isOuter = false;
    ETRelationalExpr* source = ColumnSource(column, isOuter);
    if (isOuter ? outerIsNull : innerIsNull) {
        request.GetSqlData()->SetNull(true);
        return false;
    }
    return source->RetrieveData(column, request);
}

bool ETJoin::MoveNestedLoop(ETMoveRequest& request, bool preserveOuter, ETIndexedJoinProbe* probe) {
    ETRelationalExpr* inner = GetRightOperand();
    for (;;) {
        CheckCanceled();
        bool hasRow = false;
        if (m_needNextLeftRow) {
            if (!MoveOuter(request)) {
                return false;
            }
            inner->Reset();
            m_needNextLeftRow = false;
            m_matched = false;
            hasRow = probe != nullptr ? probe->Seek() : inner->Move(request);
        } else {
            hasRow = probe != nullptr ? probe->Next(request) : inner->Move(request);
        }
        if (!hasRow) {
            m_needNextLeftRow = true;
            if (preserveOuter && !m_matched) {
                return true;
            }
            continue;
        }
        if (m_condition->Evaluate() == ET_TRUE) {
            m_matched = true;
            return true;
        }
    }
}

}  // namespace Orvex::SQLEngine
