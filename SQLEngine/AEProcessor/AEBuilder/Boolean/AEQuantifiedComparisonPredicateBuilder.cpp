#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kQuantifiedUnit = "AEBuilder\\Boolean\\AEQuantifiedComparisonPredicateBuilder";
}  // namespace

void AEQuantifiedComparisonPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kQuantifiedUnit, __LINE__);
    }
    PSParseNode* comparison = node->GetChild(0);
    if (comparison->GetDataType() != PS_DT_NONTERMINAL || comparison->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kQuantifiedUnit, __LINE__);
    }
    PSParseNode* row = comparison->GetChild(0);
    if (row->GetDataType() != PS_DT_NONTERMINAL || row->GetNonTerminalType() != PS_NT_ROW_VALUE_LIST) {
        ThrowSEInvalidParseTree(kQuantifiedUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    AERowValueListBuilder rowBuilder(scope);
    Support::AutoPtr<AEValueList> left = rowBuilder.Build(row);
    AERelationalExprBuilder queryBuilder(scope, true);
    Support::AutoPtr<AERelationalExpr> query = queryBuilder.Build(comparison->GetChild(1));
    Support::AutoPtr<AERelationalExpr> subquery(new AESubQuery(
        std::move(query), AEBuilderUtilities::GetEmptyName(), queryBuilder.IsCorrelated(), false));
    AESemantics::CheckSubQueryColumnCount(subquery.get());
    const int32_t quantifier = AEUtils::GetQuantifierType(node->GetChild(1)->GetFlagValue());
    const int32_t op = AEUtils::GetComparisonOperator(comparison->GetNonTerminalType());
    m_result.reset(new AEQuantifiedComparison(scope->GetContext(), op, quantifier, std::move(left),
                                              std::move(subquery)));
}

}  // namespace Orvex::SQLEngine
