// AEQuantifiedComparisonPredicateBuilder: a comparison with ANY, SOME or ALL of a one-column subquery.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEQuantifiedComparisonPredicateBuilder
    : public AEBuilderBaseT<AEQuantifiedComparison, Support::AutoPtr<AEQuantifiedComparison>> {
public:
    // The scope is not owned.
    explicit AEQuantifiedComparisonPredicateBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
