// AEExcept: EXCEPT of two relations; its columns are the left operand's.
#pragma once

#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Orvex::SQLEngine {

class AEExcept : public AESetOperation {
public:
    AEExcept(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAll);
    AEExcept(const AEExcept& other);

    void Accept(AENodeVisitor& visitor) override;
    AEExcept* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEExcept* GetAsExcept() const override;
    AEExcept* GetAsExcept() override;
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;
};

}  // namespace Orvex::SQLEngine
