// AESelect: the selection: the operand's rows for which the condition holds (WHERE, HAVING).
#pragma once

#include "SQLEngine/AETree/AEChildSlotT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Orvex::SQLEngine {

// Children: 0 the operand, 1 the condition. The output columns are the operand's.
class AESelect : public AEUnaryRelationalExpr {
public:
    // A null operand or condition throws "InvalidArgument".
    AESelect(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEBooleanExpr> condition);
    AESelect(const AESelect& other);
    ~AESelect() override;

    void Accept(AENodeVisitor& visitor) override;
    AESelect* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    const AESelect* GetAsSelect() const override;
    AESelect* GetAsSelect() override;
    // The operand's; "InvalidAET" while it is taken.
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;

    AEBooleanExpr* GetSelectCond() const { return m_condition.Get(); }
    void SetSelectCond(Support::AutoPtr<AEBooleanExpr>&& condition);
    Support::AutoPtr<AEBooleanExpr> TakeSelectCond();

private:
    AENode* ChildAt(uint64_t index) const;

    AEChildSlotT<AEBooleanExpr> m_condition;
};

}  // namespace Orvex::SQLEngine
