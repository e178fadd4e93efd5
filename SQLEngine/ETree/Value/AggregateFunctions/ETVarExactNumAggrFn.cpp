#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

ETVarExactNumAggrFn::ETVarExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                         Support::SqlTypeMetadata* argumentMetadata, bool isPopulation)
    : ETAggregateFn(std::move(operand), argumentMetadata, isPopulation ? AGGR_VAR_POP : AGGR_VAR,
                    SET_QUANTIFIER_ALL),
      m_sums(isPopulation ? u"VAR_POP" : u"VAR"),
      m_value(GetOperandBuffer<Support::TDWExactNumericType>()),
      m_isPopulation(isPopulation) {}

Support::orvex_wstring ETVarExactNumAggrFn::GetLogString() const {
    return m_isPopulation ? u"ETVarExactNumAggrFn - Population" : u"ETVarExactNumAggrFn - Sample";
}

void ETVarExactNumAggrFn::Reset() {
    m_sums.Reset();
}

void ETVarExactNumAggrFn::Update() {
    if (RetrieveOperand()) {
        m_sums.Add(*m_value);
    }
}

bool ETVarExactNumAggrFn::RetrieveData(ETDataRequest& request) {
    Support::TDWExactNumericType variance;
    if (!ComputeVariance(request, variance)) {
        return WriteNull(request);
    }
    ETAggrArithmetic::CheckExactFits(variance, request, FunctionName());
    return WriteValue(request, variance);
}

bool ETVarExactNumAggrFn::ComputeVariance(const ETDataRequest& request,
                                          Support::TDWExactNumericType& out_variance) {
    const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(m_sums.Count(), m_isPopulation);
    if (divisor == 0) {
        return false;
    }
    out_variance = Result(m_sums, divisor, ETAggrArithmetic::ResultType(request).GetScale());
    return true;
}

Support::TDWExactNumericType ETVarExactNumAggrFn::Result(const ETExactSquareSums& sums, uint64_t divisor,
                                                         int16_t scale) const {
    return sums.Variance(divisor, scale);
}

const char16_t* ETVarExactNumAggrFn::FunctionName() const {
    return m_isPopulation ? u"VAR_POP" : u"VAR";
}

}  // namespace Orvex::SQLEngine
