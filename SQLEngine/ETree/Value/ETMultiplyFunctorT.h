// ETMultiplyFunctorT: multiplication of integers, floating values and exact numbers.
#pragma once

#include <type_traits>

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

// An exact product carries the sum of the operand scales; one finer than the result's scale is rounded
// to it, half away from zero (a product at that scale or coarser keeps its own), and it must fit the
// result's precision.
template <class R, class A, class B>
class ETMultiplyFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        if constexpr (std::is_integral_v<R>) {
            return ETArithmeticOps::Store(result, ETArithmeticOps::Multiply(this->Left(), this->Right()));
        } else if constexpr (std::is_floating_point_v<R>) {
            return ETArithmeticOps::Store(
                result, ETArithmeticOps::CheckFinite<R>(this->Left() * this->Right(), this->Left(),
                                                        this->Right(), ET_ARITHMETIC_MULTIPLY));
        } else {
            R product = this->Left() * this->Right();
            ETArithmeticOps::CheckExactDigitsKept(product, this->Left().Exponent + this->Right().Exponent,
                                                  result, ET_ARITHMETIC_MULTIPLY);
            return ETArithmeticOps::StoreExact(result, product, ET_ARITHMETIC_MULTIPLY);
        }
    }
};

}  // namespace Orvex::SQLEngine
