// ETDivideIntervalSecondFunctorT: an interval with seconds divided by a number, its fraction read at the
// dividend's fractional-seconds precision.
#pragma once

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"

namespace Orvex::SQLEngine {

template <class R, class A, class B>
class ETDivideIntervalSecondFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        ETArithmeticOps::CheckDivisor(this->Right());
        const int32_t precision = ETArithmeticOps::FractionalPrecisionOf(this->LeftRequest());
        return ETArithmeticOps::Store(
            result, static_cast<R>(this->Left().Divide(ETArithmeticOps::Widen(this->Right()), precision)));
    }
};

}  // namespace Orvex::SQLEngine
