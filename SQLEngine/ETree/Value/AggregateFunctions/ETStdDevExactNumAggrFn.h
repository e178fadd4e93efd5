// ETStdDevExactNumAggrFn: STDDEV(expr) and STDDEV_POP(expr) over NUMERIC and DECIMAL: the square root
// of the exact variance, exact to the result's scale. It reports the variance's kind codes.
#pragma once

#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"

namespace Orvex::SQLEngine {

class ETStdDevExactNumAggrFn : public ETVarExactNumAggrFn {
public:
    using ETVarExactNumAggrFn::ETVarExactNumAggrFn;

    Support::orvex_wstring GetLogString() const override;

protected:
    const char16_t* FunctionName() const override;
    Support::TDWExactNumericType Result(const ETExactSquareSums& sums, uint64_t divisor,
                                        int16_t scale) const override;
};

}  // namespace Orvex::SQLEngine
