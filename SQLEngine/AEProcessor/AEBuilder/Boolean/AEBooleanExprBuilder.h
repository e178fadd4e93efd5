// AEBooleanExprBuilder: turns a search condition into a boolean node: AND, OR and NOT itself, every
// predicate through its predicate builder. WHERE, HAVING, ON and searched WHEN conditions use it.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExprBuilder : public AEBuilderBaseT<AEBooleanExpr, Support::AutoPtr<AEBooleanExpr>> {
public:
    // The scope is not owned.
    explicit AEBooleanExprBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
