// ETDummyTable: the row source of a query without FROM: one row of no columns.
#pragma once

#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"

namespace Orvex::SQLEngine {

// Close and Reset bring the one row back.
class ETDummyTable : public ETRelationalExpr {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 46; }
    uint64_t GetNumChildren() const override { return 0; }
    // Throws "InvalidOperation": the node has no children.
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t) override {}
    void Close() override { m_rowDelivered = false; }
    bool IsOpen() const override { return true; }
    void Reset() override { m_rowDelivered = false; }
    DSI::IColumn* GetColumn(uint16_t) override { return nullptr; }
    DSI::IColumns* GetColumns() override { return nullptr; }
    uint16_t GetColumnCount() override { return 0; }
    bool GetDataNeeded(uint16_t) override { return false; }
    int64_t GetRowCount() override { return 1; }
    bool IsOffsetSupported() override { return false; }
    // The row has no columns: whatever is asked reads as NULL.
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    uint16_t GetBookmarkSize() override { return 0; }
    // Both throw "InvalidOperation".
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* in_bookmark) override;

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    bool m_rowDelivered = false;
};

}  // namespace Orvex::SQLEngine
