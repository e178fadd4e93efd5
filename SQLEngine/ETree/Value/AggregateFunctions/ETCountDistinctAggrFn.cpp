#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"

#include <utility>

namespace Orvex::SQLEngine {

ETCountDistinctAggrFn::ETCountDistinctAggrFn(Support::SharedPtr<ETValueExpr> operand,
                                             Support::SqlTypeMetadata* argumentMetadata,
                                             uint32_t argumentColumnSize, const SECancelFlag* cancelFlag,
                                             DSIExtDataEngineContext& context,
                                             const DSI::DSICollation& argumentCollation)
    : ETDistinctAggregateFn(std::move(operand), argumentMetadata, argumentColumnSize, AGGR_COUNT, cancelFlag,
                            context, argumentCollation) {}

Support::orvex_wstring ETCountDistinctAggrFn::GetLogString() const {
    return u"ETCountDistinctAggrFn";
}

bool ETCountDistinctAggrFn::CalculateValue(uint64_t& result) {
    result = 0;
    while (MoveToNextDistinctValue()) {
        ++result;
    }
    return false;
}

}  // namespace Orvex::SQLEngine
