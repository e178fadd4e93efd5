// ETCountDistinctAggrFn: COUNT(DISTINCT expr), the number of distinct non-NULL values of the group.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETDistinctAggregateFn.h"

namespace Orvex::SQLEngine {

// Any argument type: values are only counted, never read back.
class ETCountDistinctAggrFn : public ETDistinctAggregateFn<uint64_t, uint64_t> {
public:
    ETCountDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand, Support::SqlTypeMetadata* argumentMetadata,
                          uint32_t argumentColumnSize, const SECancelFlag* cancelFlag,
                          DSIExtDataEngineContext& context,
                          const DSI::DSICollation& argumentCollation = DSI::DSICollation());

    Support::orvex_wstring GetLogString() const override;

protected:
    // Never NULL: a group without values counts 0.
    bool CalculateValue(uint64_t& result) override;
};

}  // namespace Orvex::SQLEngine
