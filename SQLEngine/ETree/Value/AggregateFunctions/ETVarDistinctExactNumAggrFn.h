// ETVarDistinctExactNumAggrFn: VAR(DISTINCT expr) and VAR_POP(DISTINCT expr) over NUMERIC and DECIMAL,
// from the exact sum and sum of squares of the distinct values.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

class ETVarDistinctExactNumAggrFn
    : public ETDistinctAggregateFn<Support::TDWExactNumericType, Support::TDWExactNumericType> {
public:
    // The result is rounded to resultScale, the scale of the aggregate's result type.
    ETVarDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                Support::SqlTypeMetadata* argumentMetadata, uint32_t argumentColumnSize,
                                int16_t resultScale, const SECancelFlag* cancelFlag,
                                DSIExtDataEngineContext& context, bool isPopulation,
                                const DSI::DSICollation& argumentCollation = DSI::DSICollation());

    Support::orvex_wstring GetLogString() const override;

protected:
    bool CalculateValue(Support::TDWExactNumericType& result) override;

    bool IsPopulation() const { return m_isPopulation; }
    int16_t GetResultScale() const { return m_resultScale; }

private:
    int16_t m_resultScale;
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
