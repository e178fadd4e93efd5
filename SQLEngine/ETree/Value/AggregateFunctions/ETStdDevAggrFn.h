// ETStdDevAggrFn: STDDEV(expr) and STDDEV_POP(expr) over integers, REAL and DOUBLE: the square root of
// the variance. It reports the variance's kind codes.
#pragma once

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

protected:
    double Result(const ETDoubleMoments& moments, uint64_t divisor) const override {
        return moments.Deviation(divisor, this->IsPopulation() ? u"STDDEV_POP" : u"STDDEV");
    }
};

}  // namespace Orvex::SQLEngine
