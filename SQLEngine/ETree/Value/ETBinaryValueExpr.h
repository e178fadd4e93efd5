// ETBinaryValueExpr: the base of value nodes over a left and a right shared operand, which it opens,
// closes and resets with itself, left first.
#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETBinaryValueExpr
    : public ETBinaryExprT<ETValueExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                           Support::SharedPtr<ETValueExpr>> {
public:
    ETBinaryValueExpr(Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right);

    void Open() override;
    void Close() override;
    void Reset() override;
    // The right operand is not asked when the left one is closed.
    bool IsOpen() const override;
};

}  // namespace Orvex::SQLEngine
