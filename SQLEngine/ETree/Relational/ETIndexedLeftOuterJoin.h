// ETIndexedLeftOuterJoin: a left outer join that seeks each outer row's key in an index over the inner
// input instead of reading the inner input again.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETIndexedJoinProbe.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"

namespace Orvex::SQLEngine {

class ETIndexedLeftOuterJoin : public ETLeftOuterJoin {
public:
    // As ETIndexedInnerJoin's: right is the ETIndexedResult over the inner input, keys belong to the
    // left input's tree.
    ETIndexedLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                           Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keys,
                           const std::vector<Support::SqlTypeMetadata*>& keyTypes, int32_t seekType,
                           const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 50; }
    Support::orvex_wstring GetLogString() const override;
    // Also checks the keys against those the inner input indexes ("InvalidArgument").
    void Open(int32_t cursorType) override;

    ETIndexSeekType GetSeekType() const { return m_probe.GetSeekType(); }

protected:
    // firstIsInner as for ETJoin: the right outer join preserves its right input.
    ETIndexedLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> outer, Support::AutoPtr<ETRelationalExpr> inner,
                           Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keys,
                           const std::vector<Support::SqlTypeMetadata*>& keyTypes, int32_t seekType,
                           bool firstIsInner, const SECancelFlag* cancelFlag);

    bool DoMove(ETMoveRequest& request) override { return MoveNestedLoop(request, true, &m_probe); }

private:
    ETIndexedJoinProbe m_probe;
};

}  // namespace Orvex::SQLEngine
