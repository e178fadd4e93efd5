// ETDivideFunctorT: integer division, and the division of an interval without seconds by a number.
#pragma once

#include <type_traits>

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"

namespace Orvex::SQLEngine {

// R, A, B: the result, dividend and divisor types. Integers truncate toward zero; an interval divides as
// its value type does, after the divisor's zero test (an ordered one for floating divisors, so a NaN
// reaches the interval type, which refuses it).
template <class R, class A, class B>
class ETDivideFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        if constexpr (std::is_integral_v<R>) {
            return ETArithmeticOps::Store(result, ETArithmeticOps::Divide(this->Left(), this->Right()));
        } else {
            ETArithmeticOps::CheckDivisor(this->Right());
            return ETArithmeticOps::Store(
                result, static_cast<R>(this->Left() / ETArithmeticOps::Widen(this->Right())));
        }
    }
};

}  // namespace Orvex::SQLEngine
