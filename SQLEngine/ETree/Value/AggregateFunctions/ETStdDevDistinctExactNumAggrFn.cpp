#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"

namespace Orvex::SQLEngine {

Support::orvex_wstring ETStdDevDistinctExactNumAggrFn::GetLogString() const {
    return IsPopulation() ? u"ETStdDevDistinctExactNumAggrFn - Population"
                          : u"ETStdDevDistinctExactNumAggrFn - Sample";
}

bool ETStdDevDistinctExactNumAggrFn::CalculateValue(Support::TDWExactNumericType& result) {
    if (ETVarDistinctExactNumAggrFn::CalculateValue(result)) {
        return true;
    }
    ETAggrArithmetic::ExactSquareRoot(result, GetResultScale());
    return false;
}

}  // namespace Orvex::SQLEngine
