// ETVarDistinctAggrFn: VAR(DISTINCT expr) and VAR_POP(DISTINCT expr) over integers, REAL and DOUBLE,
// with a running mean over the distinct values in the store's order.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"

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
        uint64_t count = 0;
        double mean = 0.0;
        double squares = 0.0;
        T value{};
        while (this->MoveToNextDistinctValue()) {
            this->GetDistinctValue(value);
            ETAggrArithmetic::WelfordStep(count, mean, squares, static_cast<double>(value));
        }
        const uint64_t divisor = ETAggrArithmetic::VarianceDivisor(count, m_isPopulation);
        if (divisor == 0) {
            return true;
        }
        result = squares / static_cast<double>(divisor);
        return false;
    }

    bool IsPopulation() const { return m_isPopulation; }

private:
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
