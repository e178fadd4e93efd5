// ETAvgAggrFn: AVG(expr): the sum as SUM forms it, divided by the number of values when read.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

// An exact average is rounded to the result's scale and must fit its type; an interval average keeps the
// total's sign and is not held against the leading precision (it cannot exceed the largest value).
template <class R, class T>
class ETAvgAggrFn : public ETAggregateFn {
public:
    ETAvgAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETAggregateFn(std::move(operand), argumentMetadata, AGGR_AVG, SET_QUANTIFIER_ALL),
          m_value(GetOperandBuffer<T>()) {}

    Support::orvex_wstring GetLogString() const override { return u"ETAvgAggrFn"; }

    void Reset() override {
        m_total = ETAggrArithmetic::Accumulator<R>();
        m_count = 0;
    }

    void Update() override {
        if (!RetrieveOperand()) {
            return;
        }
        // Added first, so that a failing addition leaves the count as it was.
        ETAggrArithmetic::Accumulate(m_total, *m_value, m_precision);
        ++m_count;
    }

    bool RetrieveData(ETDataRequest& request) override {
        if (m_count == 0) {
            return WriteNull(request);
        }
        const int16_t scale = ETAggrArithmetic::ResultType(request).GetScale();
        return ETAggrArithmetic::WriteMean(request,
                                           ETAggrArithmetic::Divide(m_total, m_count, m_precision, scale));
    }

protected:
    uint16_t m_precision = 0;

private:
    ETAggrArithmetic::Accumulator<R> m_total{};
    uint64_t m_count = 0;
    T* m_value;
};

}  // namespace Orvex::SQLEngine
