// AEExistsPredicateBuilder: EXISTS over a subquery built in a scope of its own.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEExistsPredicateBuilder
    : public AEBuilderBaseT<AEExistsPredicate, Support::AutoPtr<AEExistsPredicate>> {
public:
    // The scope is not owned.
    explicit AEExistsPredicateBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
