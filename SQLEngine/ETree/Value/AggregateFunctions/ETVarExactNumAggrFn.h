// ETVarExactNumAggrFn: VAR(expr) and VAR_POP(expr) over NUMERIC and DECIMAL, from the exact sum and sum
// of squares, rounded to the result's scale.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETExactSquareSums.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

class ETVarExactNumAggrFn : public ETAggregateFn {
public:
    ETVarExactNumAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                        bool isPopulation);

    Support::orvex_wstring GetLogString() const override;
    void Reset() override;
    // Sums exactly, in integers wide enough for any count of 38-digit values.
    void Update() override;
    // A variance that does not fit the result type raises ScalarFnRangeError.
    bool RetrieveData(ETDataRequest& request) override;

protected:
    bool IsPopulation() const { return m_isPopulation; }
    // The variance at the request's scale; false when there is none (no row, or one of a sample).
    bool ComputeVariance(const ETDataRequest& request, Support::TDWExactNumericType& out_variance);
    // The function errors name.
    virtual const char16_t* FunctionName() const;
    // The result of the sums: the variance; the deviations take its exact square root.
    virtual Support::TDWExactNumericType Result(const ETExactSquareSums& sums, uint64_t divisor,
                                                int16_t scale) const;

private:
    ETExactSquareSums m_sums;
    Support::TDWExactNumericType* m_value;
    bool m_isPopulation;
};

}  // namespace Orvex::SQLEngine
