// ETBinaryArithmeticExprT: a binary arithmetic node with its operation fixed by the functor type, so
// that evaluating a row runs no type dispatch.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"

namespace Orvex::SQLEngine {

template <class Functor>
class ETBinaryArithmeticExprT final : public ETBinaryArithmeticExpr {
public:
    ETBinaryArithmeticExprT(ETArithmeticOperation operation, Support::SqlTypeMetadata* leftMetadata,
                            Support::SharedPtr<ETValueExpr> left, Support::SqlTypeMetadata* rightMetadata,
                            Support::SharedPtr<ETValueExpr> right)
        : ETBinaryArithmeticExpr(operation, leftMetadata, std::move(left), rightMetadata, std::move(right),
                                 nullptr),
          m_functor(GetLeftRequest(), GetRightRequest()) {}

    bool RetrieveData(ETDataRequest& result) override {
        RetrieveOperands();
        return m_functor.Execute(result);
    }

private:
    Functor m_functor;
};

}  // namespace Orvex::SQLEngine
