// ETAvgIntervalSecondAggrFn: AVG(expr) over an interval with seconds, summed and divided at the
// argument's fractional-seconds precision.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETAvgIntervalSecondAggrFn : public ETAvgAggrFn<R, T> {
public:
    ETAvgIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand,
                              Support::SqlTypeMetadata* argumentMetadata)
        : ETAvgAggrFn<R, T>(std::move(operand), argumentMetadata) {
        this->m_precision = static_cast<uint16_t>(argumentMetadata->GetPrecision());
    }

    Support::orvex_wstring GetLogString() const override { return u"ETAvgIntervalSecondAggrFn"; }
};

}  // namespace Orvex::SQLEngine
