#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

Support::orvex_wstring ETStdDevExactNumAggrFn::GetLogString() const {
    // The sample text is the one the double form logs.
    return IsPopulation() ? u"ETStdDevExactNumAggrFn - Population" : u"ETStdDevtAggrFn - Sample";
}

bool ETStdDevExactNumAggrFn::RetrieveData(ETDataRequest& request) {
    Support::TDWExactNumericType deviation;
    if (!ComputeVariance(request, deviation)) {
        return WriteNull(request);
    }
    ETAggrArithmetic::ExactSquareRoot(deviation, ETAggrArithmetic::ResultType(request).GetScale());
    ETAggrArithmetic::CheckExactFits(deviation, request, FunctionName());
    return WriteValue(request, deviation);
}

const char16_t* ETStdDevExactNumAggrFn::FunctionName() const {
    return IsPopulation() ? u"STDDEV_POP" : u"STDDEV";
}

}  // namespace Orvex::SQLEngine
