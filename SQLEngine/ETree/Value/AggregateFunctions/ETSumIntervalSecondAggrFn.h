// ETSumIntervalSecondAggrFn: SUM(expr) over an interval with seconds, whose fractions carry into the
// seconds at the argument's fractional-seconds precision.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETSumIntervalSecondAggrFn : public ETSumAggrFn<R, T> {
public:
    ETSumIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand,
                              Support::SqlTypeMetadata* argumentMetadata)
        : ETSumAggrFn<R, T>(std::move(operand), argumentMetadata) {
        this->m_precision = static_cast<uint16_t>(argumentMetadata->GetPrecision());
    }

    Support::orvex_wstring GetLogString() const override { return u"ETSumIntervalSecondAggrFn"; }
};

}  // namespace Orvex::SQLEngine
