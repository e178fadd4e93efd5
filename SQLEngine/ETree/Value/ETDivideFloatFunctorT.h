// ETDivideFloatFunctorT: division of floating values in their own precision.
#pragma once

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"

namespace Orvex::SQLEngine {

// A zero divisor (+0.0 or -0.0) is refused, and a quotient of finite values too large for the type; a
// NaN divides to NaN, as IEEE gives it.
template <class T>
class ETDivideFloatFunctorT : public ETFixedBinaryFunctorT<T, T> {
public:
    using ETFixedBinaryFunctorT<T, T>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        ETArithmeticOps::CheckDivisor(this->Right());
        return ETArithmeticOps::Store(
            result, ETArithmeticOps::CheckFinite<T>(this->Left() / this->Right(), this->Left(), this->Right(),
                                                    ET_ARITHMETIC_DIVIDE));
    }
};

}  // namespace Orvex::SQLEngine
