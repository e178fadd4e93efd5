#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExactSquareSums.h"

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
    ETExactSquareSums sums(m_isPopulation ? u"VAR_POP" : u"VAR");
    Support::TDWExactNumericType value;
    while (MoveToNextDistinctValue()) {
        GetDistinctValue(value);
        sums.Add(value);
    }
    const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(sums.Count(), m_isPopulation);
    if (divisor == 0) {
        return true;
    }
    result = sums.Variance(divisor, m_resultScale);
    return false;
}

}  // namespace Orvex::SQLEngine
