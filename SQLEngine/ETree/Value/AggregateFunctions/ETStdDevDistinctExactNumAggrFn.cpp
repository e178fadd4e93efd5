#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"

namespace Orvex::SQLEngine {

Support::orvex_wstring ETStdDevDistinctExactNumAggrFn::GetLogString() const {
    return IsPopulation() ? u"ETStdDevDistinctExactNumAggrFn - Population"
                          : u"ETStdDevDistinctExactNumAggrFn - Sample";
}

const char16_t* ETStdDevDistinctExactNumAggrFn::FunctionName() const {
    return IsPopulation() ? u"STDDEV_POP" : u"STDDEV";
}

Support::TDWExactNumericType ETStdDevDistinctExactNumAggrFn::Result(const ETExactSquareSums& sums,
                                                                    uint64_t divisor, int16_t scale) const {
    return sums.Deviation(divisor, scale);
}

}  // namespace Orvex::SQLEngine
