// ETProject: the select list computed on each row of its input.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"

namespace Orvex::SQLEngine {

class AEValueList;

class ETProject : public ETBinaryLeftRelationalExpr<ETValueList> {
public:
    // selectList holds one value per output column, in order; projection is the algebra node's list
    // of projected expressions, not owned, which describes the output columns. A null input, list or
    // projection throws "InvalidArgument".
    ETProject(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETValueList> selectList,
              AEValueList* projection);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 57; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return GetInput()->IsOpen(); }
    void Reset() override;
    // Null past the projected expressions.
    DSI::IColumn* GetColumn(uint16_t column) override;
    uint16_t GetColumnCount() override { return static_cast<uint16_t>(GetRightOperand()->GetCount()); }
    bool GetDataNeeded(uint16_t) override { return true; }
    int64_t GetRowCount() override { return GetInput()->GetRowCount(); }
    bool IsOffsetSupported() override { return GetInput()->IsOffsetSupported(); }
    // The column is not range-checked: callers ask only below the column count.
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return GetRightOperand()->RetrieveData(column, request);
    }

protected:
    bool DoMove(ETMoveRequest& request) override { return GetInput()->Move(request); }

private:
    AEValueList* m_projection;
};

}  // namespace Orvex::SQLEngine
