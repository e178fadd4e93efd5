// AEAnd: the conjunction of two conditions; nested exactly as built, never flattened or reordered.
#pragma once

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Orvex::SQLEngine {

class AEAnd : public AEBinaryBooleanExpr {
public:
    // Either condition null throws "InvalidArgument".
    AEAnd(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right);
    AEAnd(const AEAnd& other);

    void Accept(AENodeVisitor& visitor) override;
    AEAnd* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEAnd* GetAsAnd() const override;
    AEAnd* GetAsAnd() override;
};

}  // namespace Orvex::SQLEngine
