#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

bool ETDivideExactNumericFunctor::Execute(ETDataRequest& result) {
    if (HasNullOperand()) {
        return ETArithmeticOps::SetNull(result);
    }
    ETArithmeticOps::CheckDivisor(Right());
    const int16_t scale = result.GetSqlData()->GetMetadata()->GetScale();
    // Carried one place past the result's scale, so that a result scale beyond the quotient's usual 18
    // fractional digits gets real digits rather than appended zeros, and that place's digit rounds the
    // quotient half away from zero as the other operations round.
    Support::TDWExactNumericType quotient = Left().Divide(Right(), static_cast<int16_t>(scale + 1));
    ETArithmeticOps::CheckExactDigitsKept(quotient, -static_cast<int32_t>(scale), result,
                                          ET_ARITHMETIC_DIVIDE);
    return ETArithmeticOps::StoreExact(result, quotient, ET_ARITHMETIC_DIVIDE);
}

}  // namespace Orvex::SQLEngine
