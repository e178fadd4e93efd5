// ETUnaryValueExpr: the base of value nodes over one shared operand, which it opens, closes, resets and
// updates with itself.
#pragma once

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETUnaryValueExpr : public ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>> {
public:
    explicit ETUnaryValueExpr(Support::SharedPtr<ETValueExpr> operand);

    void Open() override;
    void Close() override;
    void Reset() override;
    bool IsOpen() const override;
    void Update() override;
};

}  // namespace Orvex::SQLEngine
