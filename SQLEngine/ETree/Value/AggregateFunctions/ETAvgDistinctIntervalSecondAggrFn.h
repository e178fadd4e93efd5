// ETAvgDistinctIntervalSecondAggrFn: AVG(DISTINCT expr) over an interval with seconds, summed and
// divided at the argument's fractional-seconds precision.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETAvgDistinctIntervalSecondAggrFn : public ETAvgDistinctAggrFn<R, T> {
public:
    ETAvgDistinctIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                      Support::SqlTypeMetadata* argumentMetadata, uint32_t argumentColumnSize,
                                      const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context,
                                      const DSI::DSICollation& argumentCollation = DSI::DSICollation())
        : ETAvgDistinctAggrFn<R, T>(std::move(operand), argumentMetadata, argumentColumnSize, 0, cancelFlag,
                                    context, argumentCollation) {
        this->m_precision = static_cast<uint16_t>(argumentMetadata->GetPrecision());
    }

    Support::orvex_wstring GetLogString() const override { return u"ETAvgDistinctIntervalSecondAggrFn"; }
};

}  // namespace Orvex::SQLEngine
