// ETMaxAggrFn: MAX over a fixed-size value type.
#pragma once

#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeValueAggrFnT.h"

namespace Orvex::SQLEngine {

template <class T>
class ETMaxAggrFn : public ETExtremeValueAggrFnT<T, true> {
public:
    using ETExtremeValueAggrFnT<T, true>::ETExtremeValueAggrFnT;

    Support::orvex_wstring GetLogString() const override { return u"ETMaxAggrFn"; }
};

}  // namespace Orvex::SQLEngine
