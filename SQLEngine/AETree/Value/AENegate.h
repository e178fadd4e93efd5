// AENegate: the unary minus; its type and column attributes are its operand's.
#pragma once

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Orvex::SQLEngine {

// Carries its operand's contains-parameter flag, so that parameter re-typing reaches the parents.
class AENegate : public AEUnaryValueExpr {
public:
    // A null operand throws "InvalidArgument".
    explicit AENegate(Support::SharedPtr<AEValueExpr> operand);
    AENegate(const AENegate& other);

    void Accept(AENodeVisitor& visitor) override;
    AENegate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
};

}  // namespace Orvex::SQLEngine
