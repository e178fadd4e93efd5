// ETVarAggrFn: VAR(expr) and VAR_POP(expr) over integers, REAL and DOUBLE, in double arithmetic with a
// running mean.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"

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

    void Reset() override {
        m_count = 0;
        m_mean = 0.0;
        m_squares = 0.0;
    }

    void Update() override {
        if (RetrieveOperand()) {
            ETAggrArithmetic::WelfordStep(m_count, m_mean, m_squares, static_cast<double>(*m_value));
        }
    }

    bool RetrieveData(ETDataRequest& request) override {
        const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(m_count, m_isPopulation);
        if (divisor == 0) {
            return WriteNull(request);
        }
        return WriteValue(request, m_squares / static_cast<double>(divisor));
    }

protected:
    bool IsPopulation() const { return m_isPopulation; }

private:
    uint64_t m_count = 0;
    double m_mean = 0.0;
    double m_squares = 0.0;
    T* m_value;
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
