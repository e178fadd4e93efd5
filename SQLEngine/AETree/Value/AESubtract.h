// AESubtract: the subtraction of two values.
#pragma once

#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

namespace Orvex::SQLEngine {

class AESubtract : public AEBinaryValueExpr {
public:
    // A missing operand throws "InvalidArgument"; operand types without a subtraction result throw SQL
    // error 35. The handler is the data engine's; null asks no hooks.
    AESubtract(ICoercionHandler* coercionHandler, Support::SharedPtr<AEValueExpr> left,
               Support::SharedPtr<AEValueExpr> right);
    AESubtract(const AESubtract& other);

    void Accept(AENodeVisitor& visitor) override;
    AESubtract* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // The context is not needed: the handler was given at construction.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
};

}  // namespace Orvex::SQLEngine
