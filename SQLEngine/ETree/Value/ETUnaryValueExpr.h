// ETUnaryValueExpr: the base of value nodes over one shared value operand, to which the open, close
// and reset protocol passes.
#pragma once

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETUnaryValueExpr : public ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>> {
public:
    using ETUnaryExprT::ETUnaryExprT;

    void Open() override { GetOperand()->Open(); }
    void Close() override { GetOperand()->Close(); }
    void Reset() override { GetOperand()->Reset(); }
    bool IsOpen() const override { return GetOperand()->IsOpen(); }
};

}  // namespace Orvex::SQLEngine
