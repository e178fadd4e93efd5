#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEQueryBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;

namespace {

constexpr const char* kQueryBuilderUnit = "AEBuilder\\Statement\\AEQueryBuilder";

bool IsQueryNonTerminal(const PSParseNode* node, PSNonTerminalType type) {
    return node->GetDataType() == PS_DT_NONTERMINAL && node->GetNonTerminalType() == type;
}

bool IsSetOperationNode(const PSParseNode* node) {
    return IsQueryNonTerminal(node, PS_NT_UNION) || IsQueryNonTerminal(node, PS_NT_UNION_ALL) ||
           IsQueryNonTerminal(node, PS_NT_EXCEPT) || IsQueryNonTerminal(node, PS_NT_EXCEPT_ALL);
}

}  // namespace

void AEQueryBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    AEQueryScope scope(GetDataEngine());
    if (node->GetNonTerminalType() == PS_NT_TOP_LEVEL_SELECT_STATEMENT) {
        BuildTopLevelSelect(node, scope);
        return;
    }
    scope.SetIsSetOperation(IsSetOperationNode(node));
    AutoPtr<AERelationalExpr> relation = AERelationalExprBuilder(&scope, true).Build(node);
    m_result.reset(new AEQuery(std::move(relation)));
}

void AEQueryBuilder::BuildTopLevelSelect(PSNonTerminalParseNode* node, AEQueryScope& scope) {
    if (node->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kQueryBuilderUnit, __LINE__);
    }
    PSParseNode* orderBy = node->GetChild(1);
    if (!IsQueryNonTerminal(orderBy, PS_NT_ORDER_BY) || orderBy->GetChildCount() != 1) {
        ThrowSEInvalidParseTree(kQueryBuilderUnit, __LINE__);
    }
    PSParseNode* expression = node->GetChild(0);
    scope.SetSortSpecListNode(orderBy->GetChild(0));
    scope.SetHasOrderBy(true);
    scope.SetIsSetOperation(IsSetOperationNode(expression));
    AutoPtr<AERelationalExpr> relation = AERelationalExprBuilder(&scope, false).Build(expression);
    if (IsQueryNonTerminal(expression, PS_NT_SELECT_STATEMENT) && expression->GetChildCount() > 1 &&
        expression->GetChild(1)->GetDataType() != PS_DT_NULL) {
        relation = AEBuilderUtilities::BuildTopNSort(expression->GetChild(1), std::move(relation), &scope);
    } else {
        const uint16_t visibleColumns = scope.GetSelectColumnCount();
        relation.reset(new AESort(std::move(relation), scope.TakeSortSpec(), visibleColumns));
    }
    m_result.reset(new AEQuery(std::move(relation)));
}

}  // namespace Orvex::SQLEngine
