// ETNot: the negation of a condition; unknown stays unknown.
#pragma once

#include "SQLEngine/ETree/Boolean/ETUnaryBooleanExpr.h"

namespace Orvex::SQLEngine {

class ETNot : public ETUnaryBooleanExpr {
public:
    using ETUnaryBooleanExpr::ETUnaryBooleanExpr;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 10; }
    Support::orvex_wstring GetLogString() const override;
    ETBoolean Evaluate() override { return !GetOperand()->Evaluate(); }
};

}  // namespace Orvex::SQLEngine
