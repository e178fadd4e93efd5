#include "SQLEngine/ETree/Value/ETDivideExactNumericFunctor.h"

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

bool ETDivideExactNumericFunctor::Execute(ETDataRequest& result) {
    if (HasNullOperand()) {
        return ETArithmeticOps::SetNull(result);
    }
    ETArithmeticOps::CheckDivisor(Right());
    const int16_t scale = result.GetSqlData()->GetMetadata()->GetScale();
    // Carried to the result's scale, so that a result scale beyond the quotient's usual 18 fractional
    // digits gets real digits rather than appended zeros.
    Support::TDWExactNumericType quotient = Left().Divide(Right(), scale);
    ETArithmeticOps::CheckExactDigitsKept(quotient, -static_cast<int32_t>(scale), result,
                                          ET_ARITHMETIC_DIVIDE);
    return ETArithmeticOps::StoreExact(result, quotient, true, ET_ARITHMETIC_DIVIDE);
}

}  // namespace Orvex::SQLEngine
