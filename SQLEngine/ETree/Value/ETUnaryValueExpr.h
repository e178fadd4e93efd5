// ETUnaryValueExpr: the base of value nodes over one value operand shared with other nodes.
#pragma once

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class ETUnaryValueExpr : public ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>> {
public:
    using ETUnaryExprT::ETUnaryExprT;
};

}  // namespace Orvex::SQLEngine
