// ETStdDevDistinctAggrFn: STDDEV(DISTINCT expr) and STDDEV_POP(DISTINCT expr) over integers, REAL and
// DOUBLE: the square root of the distinct variance. It reports the variance's kind codes.
#pragma once

#include <cmath>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETStdDevDistinctAggrFn : public ETVarDistinctAggrFn<R, T> {
public:
    using ETVarDistinctAggrFn<R, T>::ETVarDistinctAggrFn;

    Support::orvex_wstring GetLogString() const override {
        return this->IsPopulation() ? u"ETStdDevDistinctAggrFn - Population"
                                    : u"ETStdDevDistinctAggrFn - Sample";
    }

protected:
    bool CalculateValue(R& result) override {
        if (ETVarDistinctAggrFn<R, T>::CalculateValue(result)) {
            return true;
        }
        result = std::sqrt(result);
        return false;
    }
};

}  // namespace Orvex::SQLEngine
