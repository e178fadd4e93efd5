#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEComparisonPredicateBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEExistsPredicateBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEInPredicateBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AELikePredicateBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AENullPredicateBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEQuantifiedComparisonPredicateBuilder.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;

namespace {

constexpr const char* kBooleanBuilderUnit = "AEBuilder\\Boolean\\AEBooleanExprBuilder";

bool IsBooleanAndNode(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NONTERMINAL && node->GetNonTerminalType() == PS_NT_AND;
}

// A long AND/OR chain nests one build per operator; the extender moves the deep part onto fresh stacks.
AutoPtr<AEBooleanExpr> BuildBooleanOperand(AEBooleanExprBuilder& builder, PSParseNode* node) {
    return AEStackExtender::Run([&builder, node] { return builder.Build(node); });
}

template <class Builder>
AutoPtr<AEBooleanExpr> BuildBooleanPredicate(AEQueryScope* scope, PSNonTerminalParseNode* node) {
    Builder builder(scope);
    return AutoPtr<AEBooleanExpr>(builder.Build(node));
}

// Nested conjunctions are moved into the right operand, so that an AND chain leans one way whatever
// way the user grouped it: (a AND b) AND c becomes AND(c, AND(a, b)).
AutoPtr<AEBooleanExpr> BuildBooleanAndOr(AEQueryScope* scope, PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kBooleanBuilderUnit, __LINE__);
    }
    PSParseNode* left = node->GetChild(0);
    PSParseNode* right = node->GetChild(1);
    const bool isAnd = node->GetNonTerminalType() == PS_NT_AND;
    AEBooleanExprBuilder builder(scope);
    AutoPtr<AEBooleanExpr> first;
    AutoPtr<AEBooleanExpr> second;
    if (!IsBooleanAndNode(left)) {
        first = BuildBooleanOperand(builder, left);
        second = BuildBooleanOperand(builder, right);
    } else if (!IsBooleanAndNode(right)) {
        first = BuildBooleanOperand(builder, right);
        second = BuildBooleanOperand(builder, left);
    } else {
        AutoPtr<AEBooleanExpr> builtRight = BuildBooleanOperand(builder, right);
        AutoPtr<AEBooleanExpr> builtLeft = BuildBooleanOperand(builder, left);
        if (isAnd) {
            AEAnd* rightAnd = builtRight->GetAsAnd();
            AutoPtr<AEBooleanExpr> innerLeft = rightAnd->TakeLeftOperand();
            first = rightAnd->TakeRightOperand();
            second.reset(new AEAnd(std::move(innerLeft), std::move(builtLeft)));
        } else {
            first = std::move(builtRight);
            second = std::move(builtLeft);
        }
    }
    if (isAnd) {
        return AutoPtr<AEBooleanExpr>(new AEAnd(std::move(first), std::move(second)));
    }
    return AutoPtr<AEBooleanExpr>(new AEOr(std::move(first), std::move(second)));
}

AutoPtr<AEBooleanExpr> BuildBooleanNot(AEQueryScope* scope, PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 1 || node->GetChild(0)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kBooleanBuilderUnit, __LINE__);
    }
    AEBooleanExprBuilder builder(scope);
    return AutoPtr<AEBooleanExpr>(new AENot(BuildBooleanOperand(builder, node->GetChild(0))));
}

}  // namespace

void AEBooleanExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    AEQueryScope* scope = GetQueryScope();
    switch (node->GetNonTerminalType()) {
    case PS_NT_AND:
    case PS_NT_OR:
        m_result = BuildBooleanAndOr(scope, node);
        return;
    case PS_NT_NOT:
        m_result = BuildBooleanNot(scope, node);
        return;
    case PS_NT_EQUALS_OP:
    case PS_NT_NOT_EQUALS_OP:
    case PS_NT_GREATER_THAN_OP:
    case PS_NT_GREATER_THAN_OR_EQUALS_OP:
    case PS_NT_LESS_THAN_OP:
    case PS_NT_LESS_THAN_OR_EQUALS_OP:
        m_result = BuildBooleanPredicate<AEComparisonPredicateBuilder>(scope, node);
        return;
    case PS_NT_QUANTIFIED_COMPARISON_PREDICATE:
        m_result = BuildBooleanPredicate<AEQuantifiedComparisonPredicateBuilder>(scope, node);
        return;
    case PS_NT_EXISTS:
        m_result = BuildBooleanPredicate<AEExistsPredicateBuilder>(scope, node);
        return;
    case PS_NT_NULL:
        m_result = BuildBooleanPredicate<AENullPredicateBuilder>(scope, node);
        return;
    case PS_NT_LIKE:
        m_result = BuildBooleanPredicate<AELikePredicateBuilder>(scope, node);
        return;
    case PS_NT_IN:
        m_result = BuildBooleanPredicate<AEInPredicateBuilder>(scope, node);
        return;
    case PS_NT_BETWEEN:
        m_result = BuildBooleanPredicate<AEBetweenPredicateBuilder>(scope, node);
        return;
    default:
        ThrowSEInvalidParseTree(kBooleanBuilderUnit, __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
