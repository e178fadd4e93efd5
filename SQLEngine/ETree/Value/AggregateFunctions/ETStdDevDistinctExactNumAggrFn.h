// ETStdDevDistinctExactNumAggrFn: STDDEV(DISTINCT expr) and STDDEV_POP(DISTINCT expr) over NUMERIC and
// DECIMAL: the square root of the exact distinct variance, exact to the result's scale.
#pragma once

#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"

namespace Orvex::SQLEngine {

class ETStdDevDistinctExactNumAggrFn : public ETVarDistinctExactNumAggrFn {
public:
    using ETVarDistinctExactNumAggrFn::ETVarDistinctExactNumAggrFn;

    Support::orvex_wstring GetLogString() const override;

protected:
    const char16_t* FunctionName() const override;
    Support::TDWExactNumericType Result(const ETExactSquareSums& sums, uint64_t divisor,
                                        int16_t scale) const override;
};

}  // namespace Orvex::SQLEngine
