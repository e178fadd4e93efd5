// ETVarDistinctAggrFn: VAR(DISTINCT expr) and VAR_POP(DISTINCT expr) over integers, REAL and DOUBLE,
// with a running mean over the distinct values in the store's order.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDoubleMoments.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETVarDistinctAggrFn : public ETDistinctAggregateFn<R, T> {
public:
    // resultScale is taken for the exact form's sake and not used.
    ETVarDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                        uint32_t argumentColumnSize, int16_t /*resultScale*/, const SECancelFlag* cancelFlag,
                        DSIExtDataEngineContext& context, bool isPopulation,
                        const DSI::DSICollation& argumentCollation = DSI::DSICollation())
        : ETDistinctAggregateFn<R, T>(std::move(operand), argumentMetadata, argumentColumnSize,
                                      isPopulation ? AGGR_VAR_POP : AGGR_VAR, cancelFlag, context,
                                      argumentCollation),
          m_isPopulation(isPopulation) {}

    Support::orvex_wstring GetLogString() const override {
        return m_isPopulation ? u"ETVarDistinctAggrFn - Population" : u"ETVarDistinctAggrFn - Sample";
    }

protected:
    bool CalculateValue(R& result) override {
        ETDoubleMoments moments;
        T value{};
        while (this->MoveToNextDistinctValue()) {
            this->GetDistinctValue(value);
            moments.Add(static_cast<double>(value));
        }
        const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(moments.Count(), m_isPopulation);
        if (divisor == 0) {
            return true;
        }
        result = Result(moments, divisor);
        return false;
    }

    bool IsPopulation() const { return m_isPopulation; }
    // The variance of the moments; the deviations take its square root.
    virtual double Result(const ETDoubleMoments& moments, uint64_t divisor) const {
        return moments.Variance(divisor, m_isPopulation ? u"VAR_POP" : u"VAR");
    }

private:
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
