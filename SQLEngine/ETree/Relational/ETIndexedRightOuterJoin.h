// ETIndexedRightOuterJoin: a right outer join that seeks each right row's key in an index over the
// left input.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"

namespace Orvex::SQLEngine {

// Runs as the indexed left outer join of the swapped inputs; only the column numbering keeps the left
// input's columns first.
class ETIndexedRightOuterJoin : public ETIndexedLeftOuterJoin {
public:
    // left is the ETIndexedResult over the inner input; keys belong to the right input's tree. Refusals
    // as ETIndexedInnerJoin's.
    ETIndexedRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                            Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keys,
                            const std::vector<Support::SqlTypeMetadata*>& keyTypes, int32_t seekType,
                            const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 53; }
    Support::orvex_wstring GetLogString() const override;
};

}  // namespace Orvex::SQLEngine
