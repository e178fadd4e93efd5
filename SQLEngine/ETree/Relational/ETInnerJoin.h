// ETInnerJoin: the pairs of a left and a right row that the join condition accepts.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex::SQLEngine {

class ETInnerJoin : public ETJoin {
public:
    // A null input or condition throws "InvalidArgument"; the given nodes are owned from here on.
    ETInnerJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 54; }
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return RetrieveColumn(column, request, false, false);
    }

protected:
    bool DoMove(ETMoveRequest& request) override { return MoveNestedLoop(request, false); }
};

}  // namespace Orvex::SQLEngine
