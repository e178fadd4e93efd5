// ETSumDistinctIntervalSecondAggrFn: SUM(DISTINCT expr) over an interval with seconds, added at the
// argument's fractional-seconds precision.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

template <class R, class T>
class ETSumDistinctIntervalSecondAggrFn : public ETSumDistinctAggrFn<R, T> {
public:
    ETSumDistinctIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                      Support::SqlTypeMetadata* argumentMetadata, uint32_t argumentColumnSize,
                                      const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context,
                                      const DSI::DSICollation& argumentCollation = DSI::DSICollation())
        : ETSumDistinctAggrFn<R, T>(std::move(operand), argumentMetadata, argumentColumnSize, cancelFlag,
                                    context, argumentCollation) {
        this->m_precision = static_cast<uint16_t>(argumentMetadata->GetPrecision());
    }

    Support::orvex_wstring GetLogString() const override { return u"ETSumDistinctIntervalSecondAggrFn"; }
};

}  // namespace Orvex::SQLEngine
