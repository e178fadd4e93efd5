// ETExtremeValueAggrFnT: MIN or MAX over a fixed-size value type, the shared body of ETMinAggrFn and
// ETMaxAggrFn.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorT.h"

namespace Orvex::SQLEngine {

// Values are ordered as the sort orders them (for REAL and DOUBLE: NaN above every number, -0.0 equal
// to 0.0), so that the result does not depend on the order of the rows. Of equal values the later one
// is kept, which shows only in an exact numeric's exponent (1.5 after 1.50).
template <class T, bool IsMax>
class ETExtremeValueAggrFnT : public ETAggregateFn {
public:
    ETExtremeValueAggrFnT(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata)
        : ETAggregateFn(std::move(operand), argumentMetadata, IsMax ? AGGR_MAX : AGGR_MIN,
                        SET_QUANTIFIER_ALL),
          m_value(GetOperandBuffer<T>()) {}

    void Reset() override {
        m_kept = T();
        m_hasValue = false;
    }

    void Update() override {
        if (!RetrieveOperand()) {
            return;
        }
        if (m_hasValue) {
            const int32_t order = m_order.Compare(&m_kept, 0, m_value, 0);
            if (IsMax ? order > 0 : order < 0) {
                return;
            }
        }
        m_kept = *m_value;
        m_hasValue = true;
    }

    bool RetrieveData(ETDataRequest& request) override {
        return m_hasValue ? WriteValue(request, m_kept) : WriteNull(request);
    }

private:
    T m_kept{};
    T* m_value;
    bool m_hasValue = false;
    ETCellComparatorT<T> m_order;
};

}  // namespace Orvex::SQLEngine
