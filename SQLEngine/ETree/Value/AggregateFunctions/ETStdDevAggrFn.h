// ETStdDevAggrFn: STDDEV(expr) and STDDEV_POP(expr) over integers, REAL and DOUBLE: the square root of
// the variance. It reports the variance's kind codes.
#pragma once

#include <cmath>
#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarAggrFn.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETStdDevAggrFn : public ETVarAggrFn<R, T> {
public:
    using ETVarAggrFn<R, T>::ETVarAggrFn;

    Support::orvex_wstring GetLogString() const override {
        return this->IsPopulation() ? u"ETStdDevAggrFn - Population" : u"ETStdDevtAggrFn - Sample";
    }

    bool RetrieveData(ETDataRequest& request) override {
        ETVarAggrFn<R, T>::RetrieveData(request);
        Support::SqlData* data = request.GetSqlData();
        if (!data->IsNull()) {
            double* value = static_cast<double*>(data->GetBuffer());
            *value = std::sqrt(*value);
        }
        return false;
    }
};

}  // namespace Orvex::SQLEngine
