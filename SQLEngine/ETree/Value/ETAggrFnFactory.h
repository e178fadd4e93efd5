// ETAggrFnFactory: builds the execution node of an aggregate call from its kind, its set quantifier
// and its operand's type.
#pragma once

#include "SQLEngine/SECancelFlag.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEAggrFunction;
class DSIExtDataEngineContext;
class ETAggregateFn;
class ETValueExpr;

class ETAggrFnFactory {
public:
    ETAggrFnFactory() = delete;

    // operand is the materialized operand of the aggregate; the new node holds it. The cancel flag
    // must outlive the node. A type the algebra tree lets through but the kind cannot take (MIN or
    // MAX over long character data or GUID) raises SESqlErrorException "InvalidOperandTypeForSetFn";
    // any other type or kind that only a faulty tree reaches throws "InvalidArgument".
    static Support::SharedPtr<ETAggregateFn> MakeNewAggrFn(AEAggrFunction& aggregate,
                                                           Support::SharedPtr<ETValueExpr> operand,
                                                           const SECancelFlag* cancelFlag,
                                                           DSIExtDataEngineContext& context);
};

}  // namespace Orvex::SQLEngine
