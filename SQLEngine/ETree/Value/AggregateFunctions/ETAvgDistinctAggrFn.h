// ETAvgDistinctAggrFn: AVG(DISTINCT expr): the sum of the distinct values divided by their number.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"

namespace Orvex::SQLEngine {

// An exact average is rounded to resultScale, the scale of the aggregate's result type.
template <class R, class T>
class ETAvgDistinctAggrFn : public ETDistinctAggregateFn<R, T> {
public:
    ETAvgDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                        uint32_t argumentColumnSize, int16_t resultScale, const SECancelFlag* cancelFlag,
                        DSIExtDataEngineContext& context,
                        const DSI::DSICollation& argumentCollation = DSI::DSICollation())
        : ETDistinctAggregateFn<R, T>(std::move(operand), argumentMetadata, argumentColumnSize, AGGR_AVG,
                                      cancelFlag, context, argumentCollation),
          m_resultScale(resultScale) {}

    Support::orvex_wstring GetLogString() const override { return u"ETAvgDistinctAggrFn"; }

protected:
    bool CalculateValue(R& result) override {
        ETAggrArithmetic::Accumulator<R> total{};
        uint64_t count = 0;
        T value{};
        while (this->MoveToNextDistinctValue()) {
            this->GetDistinctValue(value);
            ETAggrArithmetic::Accumulate(total, value, m_precision);
            ++count;
        }
        if (count == 0) {
            return true;
        }
        result = ETAggrArithmetic::Divide(total, count, m_precision, m_resultScale);
        return false;
    }

    bool WriteResult(ETDataRequest& request, const R& result) override {
        return ETAggrArithmetic::WriteMean(request, result);
    }

    uint16_t m_precision = 0;

private:
    int16_t m_resultScale;
};

}  // namespace Orvex::SQLEngine
