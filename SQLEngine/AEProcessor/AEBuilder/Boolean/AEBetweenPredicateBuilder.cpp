#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kBetweenUnit = "AEBuilder\\Boolean\\AEBetweenPredicateBuilder";

bool BetweenHasNullChild(const PSParseNode* node) {
    const uint64_t count = node->GetChildCount();
    for (uint64_t i = 0; i < count; ++i) {
        if (node->GetChild(i)->GetDataType() == PS_DT_NULL) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The tested row is built twice, so each comparison owns its operand; a parameter marker in it is
// registered once per build and both copies receive the bound value.
void AEBetweenPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_BETWEEN) {
        ThrowSEInvalidOperation("VisitNonTerminalParseNode", kBetweenUnit, __LINE__);
    }
    if (node->GetChildCount() != 3 || BetweenHasNullChild(node)) {
        ThrowSEInvalidParseTree(kBetweenUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    AERowValueListBuilder rowBuilder(scope);
    Support::AutoPtr<AEValueList> first = rowBuilder.Build(node->GetChild(0));
    Support::AutoPtr<AEValueList> second = rowBuilder.Build(node->GetChild(0));
    PSParseNode* range = node->GetChild(2);
    if (range->GetChildCount() != 2 || BetweenHasNullChild(range)) {
        ThrowSEInvalidParseTree(kBetweenUnit, __LINE__);
    }
    Support::AutoPtr<AEValueList> low = rowBuilder.Build(range->GetChild(0));
    Support::AutoPtr<AEValueList> high = rowBuilder.Build(range->GetChild(1));
    DSIExtDataEngineContext* context = scope->GetContext();
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT) {
        Support::AutoPtr<AEBooleanExpr> below(
            new AEComparison(context, AE_COMPARISON_LT, std::move(first), std::move(low)));
        Support::AutoPtr<AEBooleanExpr> above(
            new AEComparison(context, AE_COMPARISON_GT, std::move(second), std::move(high)));
        m_result.reset(new AEOr(std::move(below), std::move(above)));
        return;
    }
    Support::AutoPtr<AEBooleanExpr> fromLow(
        new AEComparison(context, AE_COMPARISON_GE, std::move(first), std::move(low)));
    Support::AutoPtr<AEBooleanExpr> toHigh(
        new AEComparison(context, AE_COMPARISON_LE, std::move(second), std::move(high)));
    m_result.reset(new AEAnd(std::move(fromLow), std::move(toHigh)));
}

}  // namespace Orvex::SQLEngine
