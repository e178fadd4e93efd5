// ETSubQuery: a derived table that is read again for every outer row (correlated), that is an
// outer-join operand, or that filters were pushed into.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"

namespace Orvex::SQLEngine {

// A correlated derived table is closed at every Reset and opened again by the move after it, so the
// tables below read with the outer values current then. Without the scope flag Open leaves it closed; its
// first move opens it when no Reset has, since a scalar subquery or an aggregation over it reads without
// resetting first.
class ETSubQuery : public ETUnaryRelationalExpr {
public:
    // A correlated one marks its whole input correlated. A null input throws "InvalidArgument".
    ETSubQuery(Support::AutoPtr<ETRelationalExpr> input, bool isCorrelated, bool isOuterJoinOperand,
               bool scopeFlag);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 61; }
    Support::orvex_wstring GetLogString() const override;
    void Open(int32_t cursorType) override;
    void Close() override;
    // A correlated one answers true, so no caller opens it a second time.
    bool IsOpen() const override { return m_isCorrelated || GetOperand()->IsOpen(); }
    void Reset() override;
    DSI::IColumn* GetColumn(uint16_t column) override { return GetOperand()->GetColumn(column); }
    uint16_t GetColumnCount() override { return GetOperand()->GetColumnCount(); }
    int64_t GetRowCount() override { return GetOperand()->GetRowCount(); }
    bool IsOffsetSupported() override { return false; }
    // An outer-join operand without a current row reads NULL in every column; a column at or past
    // the count then throws "InvalidArgument".
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    void OpenInput(int32_t cursorType);

    bool m_isCorrelated;
    bool m_isOuterJoinOperand;
    bool m_scopeFlag;
    bool m_lastMoveFoundRow = false;
    bool m_inputOpened = false;
};

}  // namespace Orvex::SQLEngine
