#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEInPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kInUnit = "AEBuilder\\Boolean\\AEInPredicateBuilder";

Support::AutoPtr<AENode> BuildInValueList(AEQueryScope* scope, PSParseNode* list) {
    Support::AutoPtr<AEValueList> values(new AEValueList());
    AEValueExprBuilder valueBuilder(scope);
    const uint64_t count = list->GetChildCount();
    values->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        values->AddNode(valueBuilder.Build(list->GetChild(i)));
    }
    return Support::AutoPtr<AENode>(values.release());
}

Support::AutoPtr<AENode> BuildInSubQuery(AEQueryScope* scope, PSParseNode* query) {
    AERelationalExprBuilder queryBuilder(scope, true);
    Support::AutoPtr<AERelationalExpr> built = queryBuilder.Build(query);
    Support::AutoPtr<AESubQuery> subquery(new AESubQuery(std::move(built), AEBuilderUtilities::GetEmptyName(),
                                                         queryBuilder.IsCorrelated(), false));
    AESemantics::CheckSubQueryColumnCount(subquery.get());
    return Support::AutoPtr<AENode>(subquery.release());
}

}  // namespace

void AEInPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_IN) {
        ThrowSEInvalidOperation("VisitNonTerminalParseNode", kInUnit, __LINE__);
    }
    if (node->GetChildCount() != 3 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL || node->GetChild(2)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kInUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    AERowValueListBuilder rowBuilder(scope);
    Support::AutoPtr<AEValueList> left = rowBuilder.Build(node->GetChild(0));
    PSParseNode* right = node->GetChild(2);
    const bool isList =
        right->GetDataType() == PS_DT_NONTERMINAL && right->GetNonTerminalType() == PS_NT_VALUE_LIST;
    Support::AutoPtr<AENode> operand =
        isList ? BuildInValueList(scope, right) : BuildInSubQuery(scope, right);
    Support::AutoPtr<AEBooleanExpr> in(
        new AEInPredicate(scope->GetContext(), std::move(left), std::move(operand)));
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT) {
        in.reset(new AENot(std::move(in)));
    }
    m_result = std::move(in);
}

}  // namespace Orvex::SQLEngine
