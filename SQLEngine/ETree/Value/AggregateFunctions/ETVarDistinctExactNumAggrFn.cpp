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
    ETExactSquareSums sums(FunctionName());
    Support::TDWExactNumericType value;
    while (MoveToNextDistinctValue()) {
        GetDistinctValue(value);
        sums.Add(value);
    }
    const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(sums.Count(), m_isPopulation);
    if (divisor == 0) {
        return true;
    }
    result = Result(sums, divisor, m_resultScale);
    return false;
}

bool ETVarDistinctExactNumAggrFn::WriteResult(ETDataRequest& request,
                                              const Support::TDWExactNumericType& result) {
    ETAggrArithmetic::CheckExactFits(result, request, FunctionName());
    return WriteValue(request, result);
}

const char16_t* ETVarDistinctExactNumAggrFn::FunctionName() const {
    return m_isPopulation ? u"VAR_POP" : u"VAR";
}

Support::TDWExactNumericType ETVarDistinctExactNumAggrFn::Result(const ETExactSquareSums& sums,
                                                                 uint64_t divisor, int16_t scale) const {
    return sums.Variance(divisor, scale);
}

}  // namespace Orvex::SQLEngine
