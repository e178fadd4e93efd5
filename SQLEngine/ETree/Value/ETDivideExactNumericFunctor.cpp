#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

bool ETDivideExactNumericFunctor::Execute(ETDataRequest& result) {
    if (HasNullOperand()) {
        return ETArithmeticOps::SetNull(result);
    }
    ETArithmeticOps::CheckDivisor(Right());
    Support::TDWExactNumericType quotient = Left() / Right();
    const int16_t scale = result.GetSqlData()->GetMetadata()->GetScale();
    if (-static_cast<int32_t>(quotient.Exponent) > scale) {
        quotient.SetScale(scale);
    }
    return ETArithmeticOps::Store(result, quotient);
}

}  // namespace Orvex::SQLEngine
