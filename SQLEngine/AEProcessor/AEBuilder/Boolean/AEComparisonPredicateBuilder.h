// AEComparisonPredicateBuilder: a comparison of two rows (a = b, (a, b) <> (1, 2)).
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEComparisonPredicateBuilder : public AEBuilderBaseT<AEComparison, Support::AutoPtr<AEComparison>> {
public:
    // The scope is not owned.
    explicit AEComparisonPredicateBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
