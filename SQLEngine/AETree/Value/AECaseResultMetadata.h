// AECaseResultMetadata: the result type and column attributes shared by the branches of a CASE, as
// both CASE forms derive them: NULL branches left out, then a union folded left to right.
#pragma once

#include <cstddef>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEValueExpr;
class AEValueList;
class ICoercionHandler;

class AECaseResultMetadata {
public:
    // Called when the union rule refuses branch index i (of the branches kept); may raise its own error.
    using IncompatibleHook = void (*)(const std::vector<AEValueExpr*>& kept, size_t index);

    // The type as a plain description, as a node keeps it, and the column record.
    struct Result {
        Support::SqlTypeMetadata type;
        DSI::DSIColumnMetadata attributes;
    };

    AECaseResultMetadata() = delete;

    // The branches are the WHEN arms of the list (each typed as its THEN result) and the ELSE (null
    // for none), in order; at least one. Each step asks the handler's union hooks first (a null
    // handler never answers); onIncompatible may be null, leaving the union rule's own error. Nothing
    // of the node changes here: the caller installs the result.
    static Result Derive(AEValueList& whenClauses, AEValueExpr* elseClause, ICoercionHandler* handler,
                         IncompatibleHook onIncompatible);
};

}  // namespace Orvex::SQLEngine
