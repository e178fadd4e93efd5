// ETCrossJoin: every row of the left input paired with every row of the right input.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex::SQLEngine {

class ETCrossJoin : public ETJoin {
public:
    // A null input throws "InvalidArgument"; the given inputs are owned from here on.
    ETCrossJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 44; }
    Support::orvex_wstring GetLogString() const override;
    // Throws "InvalidOperation" ("GetColumn"), as row sources without column metadata do.
    DSI::IColumn* GetColumn(uint16_t column) override { return ETRelationalExpr::GetColumn(column); }
    // The product of the inputs' counts; -1 when either is unknown or the product does not fit.
    int64_t GetRowCount() override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return RetrieveColumn(column, request, false, false);
    }

protected:
    bool DoMove(ETMoveRequest& request) override;
};

}  // namespace Orvex::SQLEngine
