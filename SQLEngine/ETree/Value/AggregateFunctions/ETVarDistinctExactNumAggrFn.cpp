#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"

namespace Orvex::SQLEngine {

ETVarDistinctExactNumAggrFn::ETVarDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                                         Support::SqlTypeMetadata* argumentMetadata,
                                                         uint32_t argumentColumnSize, int16_t resultScale,
                                                         const SECancelFlag* cancelFlag,
                                                         DSIExtDataEngineContext& context, bool isPopulation,
                                                         const DSI::DSICollation& argumentCollation)
    : ETDistinctAggregateFn(std::move(operand), argumentMetadata, argumentColumnSize,
                            isPopulation ? AGGR_VAR_POP : AGGR_VAR, cancelFlag, context, argumentCollation),
      m_resultScale(resultScale),
      m_isPopulation(isPopulation) {}

Support::orvex_wstring ETVarDistinctExactNumAggrFn::GetLogString() const {
    return m_isPopulation ? u"ETVarDistinctExactNumAggrFn - Population"
                          : u"ETVarDistinctExactNumAggrFn - Sample";
}

bool ETVarDistinctExactNumAggrFn::CalculateValue(Support::TDWExactNumericType& result) {
    Support::TDWExactNumericType sum;
    Support::TDWExactNumericType squares;
    uint64_t count = 0;
    Support::TDWExactNumericType x;
    while (MoveToNextDistinctValue()) {
        GetDistinctValue(x);
        sum += x;
        squares += x * x;
        ++count;
    }
    const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(count, m_isPopulation);
    if (divisor == 0) {
        return true;
    }
    result = ETAggrArithmetic::ExactVariance(sum, squares, count, divisor, m_resultScale);
    return false;
}

}  // namespace Orvex::SQLEngine
