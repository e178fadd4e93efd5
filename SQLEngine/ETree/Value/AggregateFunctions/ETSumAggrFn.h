// ETSumAggrFn: SUM(expr), accumulated in R (double for integers and REAL, DOUBLE; the argument's own
// type for exact numbers and intervals).
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"

namespace Orvex::SQLEngine {

// The total is not fitted to the result's precision: the conversion to the application's type decides
// what an exact sum wider than its column does. An interval total is held against the result's leading
// precision when it is read.
template <class R, class T>
class ETSumAggrFn : public ETAggregateFn {
public:
    ETSumAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETAggregateFn(std::move(operand), argumentMetadata, AGGR_SUM, SET_QUANTIFIER_ALL),
          m_value(GetOperandBuffer<T>()) {}

    Support::orvex_wstring GetLogString() const override { return u"ETSumAggrFn"; }

    void Reset() override {
        m_total = ETAggrArithmetic::Accumulator<R>();
        m_hasValue = false;
    }

    void Update() override {
        if (!RetrieveOperand()) {
            return;
        }
        ETAggrArithmetic::Accumulate(m_total, *m_value, m_precision);
        m_hasValue = true;
    }

    bool RetrieveData(ETDataRequest& request) override {
        return m_hasValue ? ETAggrArithmetic::WriteSum(request, m_total) : WriteNull(request);
    }

protected:
    // The fractional-seconds precision of an interval with seconds; 0 for every other type.
    uint16_t m_precision = 0;

private:
    ETAggrArithmetic::Accumulator<R> m_total{};
    T* m_value;
    bool m_hasValue = false;
};

}  // namespace Orvex::SQLEngine
