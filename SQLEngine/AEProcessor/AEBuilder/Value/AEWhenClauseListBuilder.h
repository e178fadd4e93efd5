// AEWhenClauseListBuilder: the WHEN ... THEN list of a simple or searched CASE as a list of WHEN
// clauses.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEWhenClauseListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>> {
public:
    // The scope is not owned.
    explicit AEWhenClauseListBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    // A clause of the other CASE form, or one without two children, throws "InvalidParseTree".
    void BuildSimpleWhenClause(PSParseNode* clause);
    void BuildSearchedWhenClause(PSParseNode* clause);
};

}  // namespace Orvex::SQLEngine
