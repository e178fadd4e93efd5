// ETVarExactNumAggrFn: VAR(expr) and VAR_POP(expr) over NUMERIC and DECIMAL, from the exact sum and sum
// of squares, rounded to the result's scale.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

class ETVarExactNumAggrFn : public ETAggregateFn {
public:
    ETVarExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                        bool isPopulation);

    Support::orvex_wstring GetLogString() const override;
    void Reset() override;
    // Sums exactly; "TDWNumericArithmeticError" past 16 words.
    void Update() override;
    bool RetrieveData(ETDataRequest& request) override;

protected:
    bool IsPopulation() const { return m_isPopulation; }

private:
    Support::TDWExactNumericType m_sum;
    Support::TDWExactNumericType m_squares;
    Support::TDWExactNumericType* m_value;
    uint64_t m_count = 0;
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
