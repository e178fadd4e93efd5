// ETUnaryBooleanExpr: the base of conditions over one condition they own.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETUnaryBooleanExpr
    : public ETUnaryExprT<ETBooleanExpr, ETBooleanExpr, Support::AutoPtr<ETBooleanExpr>> {
public:
    // A null operand throws "InvalidArgument".
    explicit ETUnaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> operand);

    void Open() override { GetOperand()->Open(); }
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() const override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
};

}  // namespace Orvex::SQLEngine
