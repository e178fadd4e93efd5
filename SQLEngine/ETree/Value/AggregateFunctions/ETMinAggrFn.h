// ETMinAggrFn: MIN over a fixed-size value type.
#pragma once

#include "SQLEngine/ETree/Value/AggregateFunctions/ETExtremeValueAggrFnT.h"

namespace Orvex::SQLEngine {

template <class T>
class ETMinAggrFn : public ETExtremeValueAggrFnT<T, false> {
public:
    using ETExtremeValueAggrFnT<T, false>::ETExtremeValueAggrFnT;

    Support::orvex_wstring GetLogString() const override { return u"ETMinAggrFn"; }
};

}  // namespace Orvex::SQLEngine
