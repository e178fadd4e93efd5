// AENullPredicateBuilder: IS [NOT] NULL over a row; NOT becomes a negation over the test.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AENullPredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>> {
public:
    // The scope is not owned.
    explicit AENullPredicateBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
