// AECaseResultMetadata: the result type and column attributes shared by the branches of a CASE, as
// both CASE forms derive them: NULL branches left out, then a union folded left to right.
#pragma once

#include <cstddef>
#include <vector>

#include "DSI/DSIColumnMetadata.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEValueExpr;
class AEValueList;
class ICoercionHandler;

class AECaseResultMetadata {
public:
    // Called when the union rule refuses branch index i (of the branches kept); may raise its own error.
    using IncompatibleHook = void (*)(const std::vector<AEValueExpr*>& kept, size_t index);

    AECaseResultMetadata() = delete;

    // The branches are the WHEN arms of the list (each typed as its THEN result) and the ELSE (null
    // for none), in order; at least one. Each step asks the handler's union hooks first (a null
    // handler never answers); onIncompatible may be null, leaving the union rule's own error. Nothing
    // of the node changes here: the caller installs out_type and out_attributes.
    static void Derive(AEValueList& whenClauses, AEValueExpr* elseClause, ICoercionHandler* handler,
                       IncompatibleHook onIncompatible, Support::SqlTypeMetadata& out_type,
                       DSI::DSIColumnMetadata& out_attributes);
};

}  // namespace Orvex::SQLEngine
