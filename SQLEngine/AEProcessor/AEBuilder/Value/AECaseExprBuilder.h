// AECaseExprBuilder: simple and searched CASE, and NULLIF and COALESCE rewritten as searched CASE:
// NULLIF(a, b) is CASE WHEN a = b THEN NULL ELSE a END, COALESCE(x1, ..., xn) is
// CASE WHEN NOT (x1 IS NULL) THEN x1 ... END.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AECaseExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>> {
public:
    // The scope is not owned.
    explicit AECaseExprBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildSimpleCase(PSNonTerminalParseNode* node);
    void BuildSearchedCase(PSNonTerminalParseNode* node);
    void BuildNullIf(PSNonTerminalParseNode* node);
    void BuildCoalesce(PSNonTerminalParseNode* node);
    // Null for an absent ELSE; anything but a one-child ELSE clause throws "InvalidParseTree".
    Support::SharedPtr<AEValueExpr> BuildElse(PSParseNode* elseClause);
};

}  // namespace Orvex::SQLEngine
