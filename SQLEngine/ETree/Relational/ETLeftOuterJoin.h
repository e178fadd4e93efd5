// ETLeftOuterJoin: the pairs the join condition accepts, and every left row that none of the right
// rows matched, once, with NULL right columns.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETJoin.h"

namespace Orvex::SQLEngine {

class ETLeftOuterJoin : public ETJoin {
public:
    // A null input or condition throws "InvalidArgument"; the given nodes are owned from here on.
    ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                    Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 55; }
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        return RetrieveColumn(column, request, false, !m_matched);
    }

protected:
    // firstIsInner as for ETJoin: the right outer join preserves its right input.
    ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> outer, Support::AutoPtr<ETRelationalExpr> inner,
                    Support::AutoPtr<ETBooleanExpr> condition, bool firstIsInner,
                    const SECancelFlag* cancelFlag);

    bool DoMove(ETMoveRequest& request) override { return MoveNestedLoop(request, true); }
};

}  // namespace Orvex::SQLEngine
