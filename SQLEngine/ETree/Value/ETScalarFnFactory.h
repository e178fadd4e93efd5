// ETScalarFnFactory: builds the execution node of one scalar-function call from its function id and
// from the type of its result or of its first argument.
#pragma once

#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEScalarFn;
class DSIExtDataEngineContext;

class ETScalarFnFactory {
public:
    ETScalarFnFactory() = delete;

    // arguments holds the materialized arguments in order, each delivering the type the call recorded
    // for its position; it is gone after every call, whether a node is built or not. A type the
    // function has no form for throws SQL error "InvalidSqlDataType" naming it; CONVERT and CAST,
    // which the materializer turns into conversions itself, throw "LogicError"; an unknown id throws
    // "InvalidArgument".
    static Support::SharedPtr<ETValueExpr> MakeNewScalarFn(AEScalarFn& call, DSIExtDataEngineContext& context,
                                                           Support::AutoPtr<ETValueList> arguments);
};

}  // namespace Orvex::SQLEngine
