// ETTableConstructor: the row source of a one-row VALUES: one row whose columns are the list's values.
#pragma once

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Close and Reset bring the one row back; the values keep their own state and are opened, reset and
// closed with the node.
class ETTableConstructor : public ETUnaryExprT<ETRelationalExpr, ETValueList, Support::AutoPtr<ETValueList>> {
public:
    // One value per column, in column order. A null list throws "InvalidArgument".
    explicit ETTableConstructor(Support::AutoPtr<ETValueList> values);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 63; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t) override { GetOperand()->Open(); }
    void Close() override;
    bool IsOpen() const override;
    void Reset() override;
    uint16_t GetColumnCount() override { return static_cast<uint16_t>(GetOperand()->GetCount()); }
    int64_t GetRowCount() override { return 1; }
    bool IsOffsetSupported() override { return false; }
    // The column is not range-checked: the materializer asks only for columns it placed.
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return GetOperand()->RetrieveData(column, request);
    }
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
