// AEBinaryBooleanExpr: the common base of AND and OR, over two owned conditions.
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

using AEBinaryBooleanExprBase =
    AEBinaryExprT<AEBooleanExpr, AEBooleanExpr, AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>,
                  Support::AutoPtr<AEBooleanExpr>>;

class AEBinaryBooleanExpr : public AEBinaryBooleanExprBase {
public:
    bool IsBinaryBooleanExpr() const override;
    const AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() const override;
    AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() override;

protected:
    AEBinaryBooleanExpr(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right);
    AEBinaryBooleanExpr(const AEBinaryBooleanExpr& other);
};

}  // namespace Orvex::SQLEngine
