// AEOr: the disjunction of two conditions; nested exactly as built, never flattened or reordered.
#pragma once

#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

namespace Orvex::SQLEngine {

class AEOr : public AEBinaryBooleanExpr {
public:
    // Either condition null throws "InvalidArgument".
    AEOr(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right);
    AEOr(const AEOr& other);

    void Accept(AENodeVisitor& visitor) override;
    AEOr* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEOr* GetAsOr() const override;
    AEOr* GetAsOr() override;
};

}  // namespace Orvex::SQLEngine
