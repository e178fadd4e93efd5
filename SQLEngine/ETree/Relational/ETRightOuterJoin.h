// ETRightOuterJoin: the pairs the join condition accepts, and every right row that none of the left
// rows matched, once, with NULL left columns.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"

namespace Orvex::SQLEngine {

// Runs as the left outer join of the swapped inputs: the base class's outer input is this join's
// right input. Only the column numbering keeps the left input's columns first.
class ETRightOuterJoin : public ETLeftOuterJoin {
public:
    // A null input or condition throws "InvalidArgument"; the given nodes are owned from here on.
    ETRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                     Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 58; }
    Support::orvex_wstring GetLogString() const override;
};

}  // namespace Orvex::SQLEngine
