#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggrArithmetic.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

Support::orvex_wstring ETStdDevExactNumAggrFn::GetLogString() const {
    // The sample text is the one the double form logs.
    return IsPopulation() ? u"ETStdDevExactNumAggrFn - Population" : u"ETStdDevtAggrFn - Sample";
}

bool ETStdDevExactNumAggrFn::RetrieveData(ETDataRequest& request) {
    ETVarExactNumAggrFn::RetrieveData(request);
    Support::SqlData* data = request.GetSqlData();
    if (!data->IsNull()) {
        ETAggrArithmetic::ExactSquareRoot(*static_cast<Support::TDWExactNumericType*>(data->GetBuffer()),
                                          ETAggrArithmetic::ResultType(request).GetScale());
    }
    return false;
}

}  // namespace Orvex::SQLEngine
