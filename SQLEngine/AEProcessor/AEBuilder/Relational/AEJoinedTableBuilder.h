// AEJoinedTableBuilder: CROSS JOIN, INNER, LEFT, RIGHT and FULL OUTER JOIN, and the outer-join escape.
#pragma once

#include <cstdint>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEJoinedTableBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // The scope is not owned.
    explicit AEJoinedTableBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildCrossJoin(PSNonTerminalParseNode* node);
    void BuildQualifiedJoin(PSNonTerminalParseNode* node);
    void BuildOuterJoinEscape(PSNonTerminalParseNode* node);
    static int32_t GetJoinType(PSNonTerminalType joinNode);
};

}  // namespace Orvex::SQLEngine
