// AEMultiply: the multiplication of two values.
#pragma once

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Orvex::SQLEngine {

class AEMultiply : public AEBinaryValueExpr {
public:
    // A missing operand throws "InvalidArgument"; operand types without a multiplication result throw SQL
    // error 35. The handler is the data engine's; null asks no hooks.
    AEMultiply(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
               Support::SharedPtr<AEValueExpr> right);
    AEMultiply(const AEMultiply& other);

    void Accept(AENodeVisitor& visitor) override;
    AEMultiply* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Equal with the operands in either order.
    bool IsEqual(const AENode* other) const override;
    // The context is not needed: the handler was given at construction.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
};

}  // namespace Orvex::SQLEngine
