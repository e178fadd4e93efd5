#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEExistsPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

// EXISTS asks only whether rows come back, so the subquery may have any number of columns.
void AEExistsPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 1 || node->GetChild(0)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree("AEBuilder\\Boolean\\AEExistsPredicateBuilder", __LINE__);
    }
    AERelationalExprBuilder queryBuilder(GetQueryScope(), true);
    Support::AutoPtr<AERelationalExpr> query = queryBuilder.Build(node->GetChild(0));
    Support::AutoPtr<AERelationalExpr> subquery(new AESubQuery(
        std::move(query), AEBuilderUtilities::GetEmptyName(), queryBuilder.IsCorrelated(), false));
    m_result.reset(new AEExistsPredicate(std::move(subquery)));
}

}  // namespace Orvex::SQLEngine
