// AECaseResultMetadata: the result type and column attributes shared by the branches of a CASE, as
// both CASE forms derive them: NULL branches left out, then a union folded left to right.
#pragma once

#include <functional>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEValueExpr;
class ICoercionHandler;

class AECaseResultMetadata {
public:
    // The data engine's say on one step: a type of its own (null for none), and a last word on the
    // merged attributes.
    using TypeHook = std::function<Support::AutoPtr<Support::SqlTypeMetadata>(
        const Support::SqlTypeMetadata& soFar, const Support::SqlTypeMetadata& branch, uint64_t soFarSize,
        uint64_t branchSize)>;
    using AttributesHook =
        std::function<void(const DSI::DSIColumnMetadata& before, const DSI::DSIColumnMetadata& branch,
                           DSI::DSIColumnMetadata& merged)>;
    // Called when the union rule refuses branch index i (of the branches kept); may raise its own error.
    using IncompatibleHook = std::function<void(const std::vector<AEValueExpr*>& kept, size_t index)>;

    AECaseResultMetadata() = delete;

    // branches: the WHEN arms (each typed as its THEN result) and the ELSE, in order; at least one.
    // Nothing of the node changes here: the caller installs out_type and out_attributes.
    static void Derive(std::vector<AEValueExpr*> branches, const TypeHook& typeHook,
                       const AttributesHook& attributesHook, const IncompatibleHook& onIncompatible,
                       Support::AutoPtr<Support::SqlTypeMetadata>& out_type,
                       DSI::DSIColumnMetadata& out_attributes);

    // The same, with the hooks taken from the handler's members for one CASE form; a null handler
    // never answers.
    using TypeStep = Support::AutoPtr<Support::SqlTypeMetadata> (ICoercionHandler::*)(
        const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, uint64_t, uint64_t);
    using AttributesStep = void (ICoercionHandler::*)(const DSI::DSIColumnMetadata&,
                                                      const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&);
    static void Derive(std::vector<AEValueExpr*> branches, ICoercionHandler* handler, TypeStep typeStep,
                       AttributesStep attributesStep, const IncompatibleHook& onIncompatible,
                       Support::AutoPtr<Support::SqlTypeMetadata>& out_type,
                       DSI::DSIColumnMetadata& out_attributes);
};

}  // namespace Orvex::SQLEngine
