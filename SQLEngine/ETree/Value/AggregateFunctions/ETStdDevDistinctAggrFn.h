// ETStdDevDistinctAggrFn: STDDEV(DISTINCT expr) and STDDEV_POP(DISTINCT expr) over integers, REAL and
// DOUBLE: the square root of the distinct variance. It reports the variance's kind codes.
#pragma once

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
    double Result(const ETDoubleMoments& moments, uint64_t divisor) const override {
        return moments.Deviation(divisor, this->IsPopulation() ? u"STDDEV_POP" : u"STDDEV");
    }
};

}  // namespace Orvex::SQLEngine
