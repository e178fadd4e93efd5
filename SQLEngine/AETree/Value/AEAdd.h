// AEAdd: the addition of two values.
#pragma once

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Orvex::SQLEngine {

class AEAdd : public AEBinaryValueExpr {
public:
    // A missing operand throws "InvalidArgument"; operand types without a addition result throw SQL
    // error 35. The handler is the data engine's; null asks no hooks.
    AEAdd(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
          Support::SharedPtr<AEValueExpr> right);
    AEAdd(const AEAdd& other);

    void Accept(AENodeVisitor& visitor) override;
    AEAdd* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Equal with the operands in either order.
    bool IsEqual(const AENode* other) const override;
    // The context is not needed: the handler was given at construction.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
};

}  // namespace Orvex::SQLEngine
