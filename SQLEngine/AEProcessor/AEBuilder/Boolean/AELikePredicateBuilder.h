// AELikePredicateBuilder: [NOT] LIKE with an optional ESCAPE expression.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AELikePredicateBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>> {
public:
    // The scope is not owned.
    explicit AELikePredicateBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
