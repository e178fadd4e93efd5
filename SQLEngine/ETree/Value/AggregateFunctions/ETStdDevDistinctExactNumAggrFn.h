// ETStdDevDistinctExactNumAggrFn: STDDEV(DISTINCT expr) and STDDEV_POP(DISTINCT expr) over NUMERIC and
// DECIMAL: the square root of the exact distinct variance, taken through double.
#pragma once

#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"

namespace Orvex::SQLEngine {

class ETStdDevDistinctExactNumAggrFn : public ETVarDistinctExactNumAggrFn {
public:
    using ETVarDistinctExactNumAggrFn::ETVarDistinctExactNumAggrFn;

    Support::orvex_wstring GetLogString() const override;

protected:
    bool CalculateValue(Support::TDWExactNumericType& result) override;
};

}  // namespace Orvex::SQLEngine
