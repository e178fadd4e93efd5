// ETIndexedInnerJoin: an inner join that seeks each outer row's key in an index over the inner input
// instead of reading the inner input again.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETIndexedJoinProbe.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"

namespace Orvex::SQLEngine {

class ETIndexedInnerJoin : public ETInnerJoin {
public:
    // right is the ETIndexedResult over the inner input; keys are value nodes of the left input's tree
    // (not owned) whose values, with keyTypes (copied), make the seek key in key order; seekType as
    // ETIndexedJoinProbe takes it. A null node, a right input that is no indexed result, key lists of
    // different lengths or another seek type throw "InvalidArgument"; the given nodes are owned from
    // here on.
    ETIndexedInnerJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                       Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keys,
                       const std::vector<Support::SqlTypeMetadata*>& keyTypes, int32_t seekType,
                       const SECancelFlag* cancelFlag = nullptr);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 49; }
    Support::orvex_wstring GetLogString() const override;
    // Also checks the keys against those the inner input indexes ("InvalidArgument").
    void Open(int32_t cursorType) override;

    ETIndexSeekType GetSeekType() const { return m_probe.GetSeekType(); }

protected:
    bool DoMove(ETMoveRequest& request) override { return MoveNestedLoop(request, false, &m_probe); }

private:
    ETIndexedJoinProbe m_probe;
};

}  // namespace Orvex::SQLEngine
