// ETCrossJoin: every row of the left input paired with every row of the right input. Its columns are
// described by its inputs, as every join's are: an inner join whose whole condition went into a seek
// on its second input becomes a cross join, and the column references above it still name columns.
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
    // The product of the inputs' counts; -1 when either is unknown or the product does not fit.
    int64_t GetRowCount() override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return RetrieveColumn(column, request, false, false);
    }

protected:
    bool DoMove(ETMoveRequest& request) override;
};

}  // namespace Orvex::SQLEngine
