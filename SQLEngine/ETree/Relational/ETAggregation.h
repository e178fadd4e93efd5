// ETAggregation: aggregate functions over its input, one row for the whole input or, over a grouping
// ETDistinctMove, one row per group.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETDuplicatedRowListener.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/SECancelFlag.h"

namespace Orvex::SQLEngine {

class AEValueList;

// The node keeps no rows: grouping is the sort and distinct move below it, and the aggregates hold
// their running state. Every move starts the aggregates afresh, so the values read after a move are
// that move's group.
class ETAggregation : public ETBinaryLeftRelationalExpr<ETValueList> {
public:
    // values holds the output values in column order (aggregates and grouping values); outputColumns is
    // the algebra tree's aggregation list, not owned, which describes them. With grouped set the input
    // is the group-forming distinct move, which must be given GetDuplicatedRowListener. A null input,
    // list or output-column list throws "InvalidArgument". The cancel flag is not owned and must
    // outlive the node.
    ETAggregation(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETValueList> values,
                  AEValueList* outputColumns, const SECancelFlag* cancelFlag, bool grouped);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 40; }
    Support::orvex_wstring GetLogString() const override;
    // The input is read on the node's own behalf, so it opens with cursor type 0.
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return GetInput()->IsOpen(); }
    void Reset() override;
    // Column numbers from the column count up throw "InvalidArgument".
    DSI::IColumn* GetColumn(uint16_t column) override;
    uint16_t GetColumnCount() override { return static_cast<uint16_t>(GetRightOperand()->GetCount()); }
    bool GetDataNeeded(uint16_t) override { return true; }
    int64_t GetRowCount() override { return -1; }
    bool IsOffsetSupported() override { return GetInput()->IsOffsetSupported(); }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return GetRightOperand()->RetrieveData(column, request);
    }

    // Not transferred; lives as long as the node.
    ETRowListener* GetDuplicatedRowListener() { return &m_rowListener; }
    bool IsGrouped() const { return m_grouped; }

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    AEValueList* m_outputColumns;
    ETDuplicatedRowListener m_rowListener;
    bool m_grouped;
    const SECancelFlag* m_cancelFlag;
    bool m_done = false;
};

}  // namespace Orvex::SQLEngine
