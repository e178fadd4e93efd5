// AEJoin: a join of two relations under a condition; inner, left, right or full outer.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEChildSlotT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Orvex::SQLEngine {

enum AEJoinType : int32_t {
    AE_INNER_JOIN = 0,
    AE_LEFT_OUTER_JOIN = 1,
    AE_RIGHT_OUTER_JOIN = 2,
    AE_FULL_OUTER_JOIN = 3,
};

// Children: 0 the left operand, 1 the right operand, 2 the condition (null until given one).
class AEJoin : public AEBinaryRelationalExpr {
public:
    // A join type outside 0..3 throws "InvalidArgument". The builder gives the condition afterwards.
    AEJoin(int32_t joinType, Support::AutoPtr<AERelationalExpr> left,
           Support::AutoPtr<AERelationalExpr> right);
    // A null condition throws "InvalidArgument".
    AEJoin(int32_t joinType, Support::AutoPtr<AERelationalExpr> left,
           Support::AutoPtr<AERelationalExpr> right, Support::AutoPtr<AEBooleanExpr> condition);
    AEJoin(const AEJoin& other);
    ~AEJoin() override;

    void Accept(AENodeVisitor& visitor) override;
    AEJoin* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    // Both operands and the condition must be present ("InvalidAET").
    void Validate() override;
    const AEJoin* GetAsJoin() const override;
    AEJoin* GetAsJoin() override;
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
    bool FindQColumn(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info) override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

    int32_t GetJoinType() const { return m_joinType; }
    AEBooleanExpr* GetJoinCond() const { return m_condition.Get(); }
    void SetJoinCond(Support::AutoPtr<AEBooleanExpr>&& condition);
    Support::AutoPtr<AEBooleanExpr> TakeJoinCond();
    // "AE_INNER_JOIN" and so on; another value throws "InvalidArgument".
    static Support::orvex_wstring GetJoinTypeName(int32_t joinType);

private:
    AENode* ChildAt(uint64_t index) const;

    int32_t m_joinType;
    AEChildSlotT<AEBooleanExpr> m_condition;
};

}  // namespace Orvex::SQLEngine
