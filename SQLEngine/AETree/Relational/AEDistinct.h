// AEDistinct: removes duplicate rows from its operand; its columns are the operand's.
#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"

namespace Orvex::SQLEngine {

class AEDistinct : public AEUnaryRelationalExpr {
public:
    explicit AEDistinct(Support::AutoPtr<AERelationalExpr> operand);
    AEDistinct(const AEDistinct& other);

    void Accept(AENodeVisitor& visitor) override;
    AEDistinct* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEDistinct* GetAsDistinct() const override;
    AEDistinct* GetAsDistinct() override;
    // "InvalidAET" while the operand is taken.
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
};

}  // namespace Orvex::SQLEngine
