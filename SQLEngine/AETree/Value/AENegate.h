// AENegate: the unary minus; its type and column attributes are its operand's, but that a negated
// integer is signed, and one narrower than BIGINT as wide as its subtraction from zero.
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

    // An operand typed as an unsigned integer (a count, an unsigned column) is negated in the signed
    // form of its type, so only a value past that type's range fails; the description follows the
    // operand's type each time it is asked, as a marker's may change at execution.
    Support::SqlTypeMetadata* GetMetadata() override;
    uint32_t GetColumnSize() override;
};

}  // namespace Orvex::SQLEngine
