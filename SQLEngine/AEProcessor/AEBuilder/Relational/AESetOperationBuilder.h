// AESetOperationBuilder: UNION [ALL] and EXCEPT [ALL] of two query expressions.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AESetOperationBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // nestedScope: the left operand's query specification is built in a new scope below scope, as the
    // right operand's always is. The scope is not owned.
    AESetOperationBuilder(AEQueryScope* scope, bool nestedScope)
        : AEBuilderBaseT(scope), m_nestedScope(nestedScope) {}

    // Whether either operand referred to a column of an enclosing block.
    bool IsCorrelated() const { return m_isCorrelated; }

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    bool m_nestedScope;
    bool m_isCorrelated = false;
};

}  // namespace Orvex::SQLEngine
