// ETTop: the first n rows, or the first n percent of the rows, of its input.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// The input is never moved past the limit, and ties at the limit are not extended.
class ETTop : public ETUnaryRelationalExpr {
public:
    // The TOP's row holds the input's first columnCount columns: below a TOP with ORDER BY the input
    // also carries the sort keys the select list lacks, which a join above must not see. A null input
    // or count throws "InvalidArgument".
    ETTop(Support::AutoPtr<ETRelationalExpr> input, Support::SharedPtr<ETValueExpr> count, bool isPercent,
          uint16_t columnCount);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 64; }
    // 1 is the count.
    uint64_t GetNumChildren() const override { return 2; }
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;
    // Evaluates the count once: a NULL, negative or unreadable count raises InvalidValueForTopN; a
    // NULL, unreadable or out-of-range percentage InvalidValueForTopPercent, and a percentage over an
    // input that does not know its row count TopPercentCantComputeRowCount.
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return GetOperand()->IsOpen() && m_count->IsOpen(); }
    void Reset() override;
    uint16_t GetColumnCount() override { return m_columnCount; }
    int64_t GetRowCount() override;
    bool IsOffsetSupported() override { return GetOperand()->IsOffsetSupported(); }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return GetOperand()->RetrieveData(column, request);
    }

    // The row count times the percentage over 100, truncated.
    static uint64_t ComputePercentLimit(int64_t rowCount, double percentage);

protected:
    // Next, prior, first, absolute and relative; last and any other direction throw "InvalidArgument".
    bool DoMove(ETMoveRequest& request) override;

private:
    uint64_t EvaluateLimit();

    Support::SharedPtr<ETValueExpr> m_count;
    uint64_t m_position = 0;
    uint64_t m_limit = 0;
    bool m_isPercent;
    uint16_t m_columnCount;
};

}  // namespace Orvex::SQLEngine
