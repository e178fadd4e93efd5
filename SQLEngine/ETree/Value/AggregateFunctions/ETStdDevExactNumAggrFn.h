// ETStdDevExactNumAggrFn: STDDEV(expr) and STDDEV_POP(expr) over NUMERIC and DECIMAL: the square root
// of the exact variance, taken through double. It reports the variance's kind codes.
#pragma once

#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarExactNumAggrFn.h"

namespace Orvex::SQLEngine {

class ETStdDevExactNumAggrFn : public ETVarExactNumAggrFn {
public:
    using ETVarExactNumAggrFn::ETVarExactNumAggrFn;

    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;

protected:
    const char16_t* FunctionName() const override;
};

}  // namespace Orvex::SQLEngine
