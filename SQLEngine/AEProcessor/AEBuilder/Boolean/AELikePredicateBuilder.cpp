#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AELikePredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kLikeUnit = "AEBuilder\\Boolean\\AELikePredicateBuilder";
}  // namespace

void AELikePredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_LIKE) {
        ThrowSEInvalidOperation("VisitNonTerminalParseNode", kLikeUnit, __LINE__);
    }
    if (node->GetChildCount() != 4 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL || node->GetChild(2)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kLikeUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    AEValueExprBuilder valueBuilder(scope);
    Support::SharedPtr<AEValueExpr> value = valueBuilder.Build(node->GetChild(0));
    Support::SharedPtr<AEValueExpr> pattern = valueBuilder.Build(node->GetChild(2));
    Support::SharedPtr<AEValueExpr> escape;
    if (node->GetChild(3)->GetDataType() != PS_DT_NULL) {
        escape = valueBuilder.Build(node->GetChild(3));
    }
    Support::AutoPtr<AEBooleanExpr> like(
        new AELikePredicate(scope->GetContext(), std::move(value), std::move(pattern), std::move(escape)));
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT) {
        like.reset(new AENot(std::move(like)));
    }
    m_result = std::move(like);
}

}  // namespace Orvex::SQLEngine
