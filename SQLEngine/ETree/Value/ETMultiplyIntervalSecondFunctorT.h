// ETMultiplyIntervalSecondFunctorT: an interval with seconds times a number, its fraction read at the
// interval operand's fractional-seconds precision.
#pragma once

#include "SQLEngine/ETree/Value/ETMultiplyIntervalFunctorT.h"

namespace Orvex::SQLEngine {

template <class R, class A, class B>
class ETMultiplyIntervalSecondFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        const int32_t precision = ETArithmeticOps::FractionalPrecisionOf(this->LeftRequest());
        return ETMultiplyIntervalFunctorT<R, A, B>::StoreProduct(
            result, this->Left().Multiply(ETArithmeticOps::Widen(this->Right()), precision));
    }
};

}  // namespace Orvex::SQLEngine
