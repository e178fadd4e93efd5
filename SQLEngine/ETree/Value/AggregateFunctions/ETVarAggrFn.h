// ETVarAggrFn: VAR(expr) and VAR_POP(expr) over integers, REAL and DOUBLE, in double arithmetic with a
// running mean.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDoubleMoments.h"

namespace Orvex::SQLEngine {

// An empty group has no variance, nor has a sample of one value.
template <class R, class T>
class ETVarAggrFn : public ETAggregateFn {
public:
    ETVarAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                bool isPopulation)
        : ETAggregateFn(std::move(operand), argumentMetadata, isPopulation ? AGGR_VAR_POP : AGGR_VAR,
                        SET_QUANTIFIER_ALL),
          m_value(GetOperandBuffer<T>()),
          m_isPopulation(isPopulation) {}

    Support::orvex_wstring GetLogString() const override {
        return m_isPopulation ? u"ETVarAggrFn - Population" : u"ETVarAggrFn - Sample";
    }

    void Reset() override { m_moments = ETDoubleMoments(); }

    void Update() override {
        if (RetrieveOperand()) {
            m_moments.Add(static_cast<double>(*m_value));
        }
    }

    bool RetrieveData(ETDataRequest& request) override {
        const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(m_moments.Count(), m_isPopulation);
        if (divisor == 0) {
            return WriteNull(request);
        }
        return WriteValue(request, Result(m_moments, divisor));
    }

protected:
    bool IsPopulation() const { return m_isPopulation; }
    // The variance of the moments; the deviations take its square root.
    virtual double Result(const ETDoubleMoments& moments, uint64_t divisor) const {
        return moments.Variance(divisor, m_isPopulation ? u"VAR_POP" : u"VAR");
    }

private:
    ETDoubleMoments m_moments;
    T* m_value;
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
