// ETSubtractIntervalSecondFunctorT: the difference of two intervals with seconds, their fractions read at the
// left operand's fractional-seconds precision.
#pragma once

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"

namespace Orvex::SQLEngine {

template <class R, class A, class B>
class ETSubtractIntervalSecondFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        const int32_t precision = ETArithmeticOps::FractionalPrecisionOf(this->LeftRequest());
        return ETArithmeticOps::Store(result,
                                      static_cast<R>(this->Left().Subtract(this->Right(), precision)));
    }
};

}  // namespace Orvex::SQLEngine
