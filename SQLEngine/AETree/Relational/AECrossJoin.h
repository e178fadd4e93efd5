// AECrossJoin: the product of two relations; its columns are the left operand's, then the right's.
#pragma once

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"

namespace Orvex::SQLEngine {

class AECrossJoin : public AEBinaryRelationalExpr {
public:
    AECrossJoin(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right);
    AECrossJoin(const AECrossJoin& other);

    void Accept(AENodeVisitor& visitor) override;
    AECrossJoin* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AECrossJoin* GetAsCrossJoin() const override;
    AECrossJoin* GetAsCrossJoin() override;
    // "InvalidAET" while an operand is taken.
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
    bool FindQColumn(const QualifiedColumnName& name, bool caseSensitive, AEColumnInfo& out_info) override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;

private:
    void RequireOperands() const;
};

}  // namespace Orvex::SQLEngine
