// ETUnaryArithmeticExprT: a unary minus node with its operation fixed by the functor type.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"

namespace Orvex::SQLEngine {

template <class Functor>
class ETUnaryArithmeticExprT final : public ETUnaryArithmeticExpr {
public:
    ETUnaryArithmeticExprT(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> operand)
        : ETUnaryArithmeticExpr(metadata, std::move(operand), nullptr), m_functor(GetOperandRequest()) {}

    bool RetrieveData(ETDataRequest& result) override {
        RetrieveOperand();
        return m_functor.Execute(result);
    }

private:
    Functor m_functor;
};

}  // namespace Orvex::SQLEngine
