// ETUnionAll: every row of the left input, then every row of the right one, duplicates kept.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBinaryRelationalExpr.h"

namespace Orvex::SQLEngine {

// Both inputs deliver the same column types already; the node converts and compares nothing.
class ETUnionAll : public ETBinaryRelationalExpr {
public:
    // A null input throws "InvalidArgument".
    ETUnionAll(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 65; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen(); }
    void Reset() override;
    uint16_t GetColumnCount() override { return GetLeftOperand()->GetColumnCount(); }
    bool GetDataNeeded(uint16_t column) override { return GetLeftOperand()->GetDataNeeded(column); }
    int64_t GetRowCount() override;
    bool IsOffsetSupported() override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    // 0 (no bookmarks) unless both inputs use the same non-zero size; then one byte more, which says
    // whose bookmark follows it.
    uint16_t GetBookmarkSize() override;
    void GetBookmark(void* out_bookmark) override;
    // Goes to the row in the input the bookmark names; its columns are read from that input until
    // the next move or bookmark.
    bool GotoBookmark(const void* in_bookmark) override;

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    bool m_readingLeft = true;
};

}  // namespace Orvex::SQLEngine
