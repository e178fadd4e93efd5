// ETVarDistinctExactNumAggrFn: VAR(DISTINCT expr) and VAR_POP(DISTINCT expr) over NUMERIC and DECIMAL,
// from the exact sum and sum of squares of the distinct values.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExactSquareSums.h"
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
    // A result that does not fit the result type raises ScalarFnRangeError.
    bool WriteResult(ETDataRequest& request, const Support::TDWExactNumericType& result) override;
    // The function errors name.
    virtual const char16_t* FunctionName() const;
    // The result of the sums: the variance; the deviations take its exact square root.
    virtual Support::TDWExactNumericType Result(const ETExactSquareSums& sums, uint64_t divisor,
                                                int16_t scale) const;

    bool IsPopulation() const { return m_isPopulation; }

private:
    int16_t m_resultScale;
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
