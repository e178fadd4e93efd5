// ETJoin: the base of the nested-loop joins: two inputs whose rows it pairs, the outer (preserved)
// input read once and the inner one read again from its start for every outer row.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETBinaryRelationalExpr.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// The base class's left operand is the outer input, its right operand the inner one. The output
// columns are the join's left input's, then its right input's, whatever the loop order. A pair of
// rows matches only when the condition is true: false and unknown both reject it, so NULL keys never
// match.
class ETIndexedJoinProbe;

class ETJoin : public ETBinaryRelationalExpr {
public:
    bool IsJoin() const override { return true; }
    ETJoin* GetAsJoin() override { return this; }

    // The condition first, then the outer and the inner input with the same cursor type.
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override;
    // Rewinds the outer input and the condition; the inner input is rewound per outer row anyway.
    void Reset() override;

    // Column metadata of the input that supplies the output column; past the count "InvalidArgument".
    DSI::IColumn* GetColumn(uint16_t column) override;
    uint16_t GetColumnCount() override { return m_columnCount; }
    // Past the count "InvalidArgument".
    bool GetDataNeeded(uint16_t column) override;
    int64_t GetRowCount() override { return -1; }
    bool IsOffsetSupported() override;

    // The outer input's bookmark followed by the inner one's; none when either input has none.
    uint16_t GetBookmarkSize() override;
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* in_bookmark) override;

    // Null for a cross join.
    ETBooleanExpr* GetCondition() const { return m_condition.get(); }

protected:
    // The nodes are owned from here on, also when a constructor throws. firstIsInner: the join's left
    // input is the inner one (a right outer join loops over its right input). The cancel flag is not
    // owned; null when the caller cannot cancel.
    ETJoin(Support::AutoPtr<ETRelationalExpr> outer, Support::AutoPtr<ETRelationalExpr> inner,
           Support::AutoPtr<ETBooleanExpr> condition, bool firstIsInner, const SECancelFlag* cancelFlag);

    // Back to needing an outer row with nothing matched.
    virtual void ResetLoopState();
    // Every move of the outer input goes through here, so that the condition never compares with
    // what it kept of the outer row before.
    bool MoveOuter(ETMoveRequest& request);

    // The column from whichever input supplies it, or NULL (no further data) when that input's side
    // of the current row is padding.
    bool RetrieveColumn(uint16_t column, ETDataRequest& request, bool outerIsNull, bool innerIsNull);

    // Inner and left outer joins: the next pair the condition accepts; with preserveOuter also an
    // outer row that no inner row matched, once, with m_matched false. With a probe the inner input is
    // indexed: each outer row seeks its key instead of reading the inner input again, and only the
    // rows the probe can match are walked.
    bool MoveNestedLoop(ETMoveRequest& request, bool preserveOuter, ETIndexedJoinProbe* probe = nullptr);

    // Every step of a loop comes by here, so a cancel stops a join that reads many pairs for one row.
    void CheckCanceled() const {
        if (m_cancelFlag != nullptr) {
            CheckOperationCanceled(*m_cancelFlag);
        }
    }

    bool m_needNextLeftRow = true;
    // Whether the current outer row has met an inner row that the condition accepts.
    bool m_matched = false;

private:
    ETRelationalExpr* ColumnSource(uint16_t& io_column, bool& out_isOuter) const;
    void ForgetOuterRow();

    Support::AutoPtr<ETBooleanExpr> m_condition;
    const SECancelFlag* m_cancelFlag;
    bool m_firstIsInner;
    uint16_t m_firstColumnCount;
    uint16_t m_columnCount;
    bool m_bookmarkSizesKnown = false;
    uint16_t m_outerBookmarkSize = 0xFFFF;
    uint16_t m_innerBookmarkSize = 0xFFFF;
};

}  // namespace Orvex::SQLEngine
