#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"

namespace Orvex::SQLEngine {

Support::orvex_wstring ETStdDevExactNumAggrFn::GetLogString() const {
    // The sample text is the one the double form logs.
    return IsPopulation() ? u"ETStdDevExactNumAggrFn - Population" : u"ETStdDevtAggrFn - Sample";
}

Support::TDWExactNumericType ETStdDevExactNumAggrFn::Result(const ETExactSquareSums& sums, uint64_t divisor,
                                                            int16_t scale) const {
    return sums.Deviation(divisor, scale);
}

const char16_t* ETStdDevExactNumAggrFn::FunctionName() const {
    return IsPopulation() ? u"STDDEV_POP" : u"STDDEV";
}

}  // namespace Orvex::SQLEngine
