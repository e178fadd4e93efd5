#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountAggrFn.h"

#include <utility>

namespace Orvex::SQLEngine {

ETCountAggrFn::ETCountAggrFn(Support::SharedPtr<ETValueExpr> operand,
                             Support::SqlTypeMetadata* argumentMetadata)
    : ETAggregateFn(std::move(operand), argumentMetadata, AGGR_COUNT, SET_QUANTIFIER_ALL) {}

Support::orvex_wstring ETCountAggrFn::GetLogString() const {
    return u"ETCountAggrFn";
}

}  // namespace Orvex::SQLEngine
