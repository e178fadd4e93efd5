// AERename: a value under a column alias; the alias is its name and label, everything else is its
// operand's (the column record it answers included).
#pragma once

#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

namespace Orvex::SQLEngine {

// Carries its operand's contains-parameter flag, so that parameter re-typing reaches the parents.
class AERename : public AEUnaryValueExpr {
public:
    // A null operand or an empty alias throws "InvalidArgument".
    AERename(Support::SharedPtr<AEValueExpr> operand, const Support::orvex_wstring& alias);
    AERename(const AERename& other);

    void Accept(AENodeVisitor& visitor) override;
    AERename* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    void SetAlias(const Support::orvex_wstring& alias);
};

}  // namespace Orvex::SQLEngine
