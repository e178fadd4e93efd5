// AEScalarFnBuilder: a scalar-function call ({fn NAME(...)}, a function in plain SQL, CAST, CONVERT)
// as a scalar-function node, and the engine's table of function names.
#pragma once

#include <cstdint>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEScalarFnBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>> {
public:
    // The scope is not owned.
    explicit AEScalarFnBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    // A PS_NT_SCALAR_FN node.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // The call of a function without arguments that a keyword stands for (USER).
    static Support::SharedPtr<AEValueExpr> BuildWithoutArguments(AEQueryScope* scope,
                                                                 const Support::orvex_wstring& name);

    // The function id by name (without regard to case) and argument count; an unknown name gives the
    // unknown-function id. LOCATE, SUBSTRING, CURRENT_TIME, CURRENT_TIMESTAMP and RAND with an
    // argument count that has no id throw SQL error 50 with the name as written.
    static int32_t LookupScalarFnID(const Support::orvex_wstring& name, uint64_t argumentCount);
};

}  // namespace Orvex::SQLEngine
