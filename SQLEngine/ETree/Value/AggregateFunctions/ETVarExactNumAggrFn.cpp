#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

ETVarExactNumAggrFn::ETVarExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                         Support::SqlTypeMetadata* argumentMetadata, bool isPopulation)
    : ETAggregateFn(std::move(operand), argumentMetadata, isPopulation ? AGGR_VAR_POP : AGGR_VAR,
                    SET_QUANTIFIER_ALL),
      m_value(GetOperandBuffer<Support::TDWExactNumericType>()),
      m_isPopulation(isPopulation) {}

Support::orvex_wstring ETVarExactNumAggrFn::GetLogString() const {
    return m_isPopulation ? u"ETVarExactNumAggrFn - Population" : u"ETVarExactNumAggrFn - Sample";
}

void ETVarExactNumAggrFn::Reset() {
    m_sum = Support::TDWExactNumericType();
    m_squares = Support::TDWExactNumericType();
    m_count = 0;
}

void ETVarExactNumAggrFn::Update() {
    if (!RetrieveOperand()) {
        return;
    }
    const Support::TDWExactNumericType& x = *m_value;
    Support::TDWExactNumericType sum = m_sum + x;
    m_squares += x * x;
    m_sum = sum;
    ++m_count;
}

bool ETVarExactNumAggrFn::RetrieveData(ETDataRequest& request) {
    const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(m_count, m_isPopulation);
    if (divisor == 0) {
        return WriteNull(request);
    }
    const int16_t scale = ETAggrArithmetic::ResultType(request).GetScale();
    return WriteValue(request, ETAggrArithmetic::ExactVariance(m_sum, m_squares, m_count, divisor, scale));
}

}  // namespace Orvex::SQLEngine
