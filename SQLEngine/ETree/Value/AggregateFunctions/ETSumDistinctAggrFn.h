// ETSumDistinctAggrFn: SUM(DISTINCT expr): the distinct values added as SUM adds its rows.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"

namespace Orvex::SQLEngine {

// An interval total is held against the result's leading precision exactly as SUM's is.
template <class R, class T>
class ETSumDistinctAggrFn : public ETDistinctAggregateFn<R, T> {
public:
    ETSumDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                        uint32_t argumentColumnSize, const SECancelFlag* cancelFlag,
                        DSIExtDataEngineContext& context,
                        const DSI::DSICollation& argumentCollation = DSI::DSICollation())
        : ETDistinctAggregateFn<R, T>(std::move(operand), argumentMetadata, argumentColumnSize, AGGR_SUM,
                                      cancelFlag, context, argumentCollation) {}

    Support::orvex_wstring GetLogString() const override { return u"ETSumDistinctAggrFn"; }

protected:
    bool CalculateValue(R& result) override {
        ETAggrArithmetic::Accumulator<R> total{};
        bool hasValue = false;
        T value{};
        while (this->MoveToNextDistinctValue()) {
            this->GetDistinctValue(value);
            ETAggrArithmetic::Accumulate(total, value, m_precision);
            hasValue = true;
        }
        if constexpr (std::is_same_v<R, double>) {
            result = total.Total(u"SUM");
        } else {
            result = total;
        }
        return !hasValue;
    }

    bool WriteResult(ETDataRequest& request, const R& result) override {
        return ETAggrArithmetic::WriteSum(request, result);
    }

    uint16_t m_precision = 0;
};

}  // namespace Orvex::SQLEngine
