// ETDivideFloatFunctorT: division of floating values in their own precision.
#pragma once

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"

namespace Orvex::SQLEngine {

// Only a zero divisor (+0.0 or -0.0) is refused: a tiny one divides, a NaN divides to NaN, and an
// overflow is an infinity, as IEEE gives them.
template <class T>
class ETDivideFloatFunctorT : public ETFixedBinaryFunctorT<T, T> {
public:
    using ETFixedBinaryFunctorT<T, T>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        ETArithmeticOps::CheckDivisor(this->Right());
        return ETArithmeticOps::Store(result, static_cast<T>(this->Left() / this->Right()));
    }
};

}  // namespace Orvex::SQLEngine
