// AERelationalExprBuilder: builds a query expression (a query specification, one with ORDER BY and TOP
// in parentheses, a set operation or VALUES), in a scope of its own when asked, and reports whether it
// referred to columns of enclosing blocks.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AERelationalExprBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // nestedScope: a query specification is built in a new scope below scope (subqueries, derived
    // tables, INSERT sources, a set operation's operands); otherwise in scope itself. A null scope
    // throws "InvalidArgument".
    AERelationalExprBuilder(AEQueryScope* scope, bool nestedScope);

    // Whether the last query built referred to a column of an enclosing block.
    bool IsCorrelated() const { return m_isCorrelated; }

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildQuerySpec(PSNonTerminalParseNode* node);
    void BuildSortedSelect(PSNonTerminalParseNode* node);

    bool m_nestedScope;
    bool m_isCorrelated = false;
};

}  // namespace Orvex::SQLEngine
