// ETSelect: the rows of its input for which its condition holds (WHERE, HAVING).
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETBinaryLeftRelationalExpr.h"

namespace Orvex::SQLEngine {

// Unknown drops the row as false does.
class ETSelect : public ETBinaryLeftRelationalExpr<ETBooleanExpr> {
public:
    // A null input or condition throws "InvalidArgument".
    ETSelect(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETBooleanExpr> condition);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 59; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return GetInput()->IsOpen() && GetRightOperand()->IsOpen(); }
    void Reset() override;
    DSI::IColumn* GetColumn(uint16_t column) override { return GetInput()->GetColumn(column); }
    uint16_t GetColumnCount() override { return GetInput()->GetColumnCount(); }
    // Unknown: how many rows pass is known only by reading them.
    int64_t GetRowCount() override { return -1; }
    bool IsOffsetSupported() override { return GetInput()->IsOffsetSupported(); }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return GetInput()->RetrieveData(column, request);
    }

protected:
    bool DoMove(ETMoveRequest& request) override;
};

}  // namespace Orvex::SQLEngine
