#include "SQLEngine/AEProcessor/AEBuilder/Value/AECaseExprBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEWhenClauseListBuilder.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

constexpr const char* kCaseUnit = "AEBuilder\\Value\\AECaseExprBuilder";

// NULLIF's and COALESCE's arguments come as one-value rows; the value is the row's one child.
PSParseNode* CaseArgumentValue(PSParseNode* argument) {
    if (argument->GetDataType() != PS_DT_NONTERMINAL ||
        argument->GetNonTerminalType() != PS_NT_ROW_VALUE_LIST || argument->GetChildCount() != 1) {
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
    return argument->GetChild(0);
}

// The one-value row an argument is tested in, its value built in place: a row builder would add a
// visit and a builder of its own per argument for a row that always holds exactly one value.
AutoPtr<AEValueList> BuildArgumentRow(AEValueExprBuilder& builder, PSParseNode* value) {
    AutoPtr<AEValueList> row(new AEValueList());
    row->AddNode(builder.Build(value));
    return row;
}

// The second use of an argument that the rewrite needs twice: a column reference or a literal is copied
// from the first build, which names the same column or holds the same typed text, where building it
// again would resolve the name or type the text once more. Anything else is built again, since its
// build may register with the scope (markers, aggregates, subqueries).
SharedPtr<AEValueExpr> BuildOrCopy(AEValueExprBuilder& builder, PSParseNode* value,
                                   const AEValueExpr& built) {
    const AENodeType type = built.GetNodeType();
    if (type == AE_NT_COLUMN || type == AE_NT_LITERAL) {
        return SharedPtr<AEValueExpr>(built.Clone());
    }
    return builder.Build(value);
}

ICoercionHandler* CaseCoercionHandler(AEQueryScope* scope) {
    return scope->GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
}

// A marker operand compared only with markers: nothing gives the comparison a type, so no bound value
// could be converted for it. Signs over a marker do not type it.
void RefuseUntypedComparison(AEValueExpr& operand, AEValueList& whenClauses) {
    if (AEBuilderUtilities::GetMarkerUnderSigns(&operand) == nullptr) {
        return;
    }
    for (uint64_t i = 0; i < whenClauses.GetNumChildren(); ++i) {
        if (AEBuilderUtilities::GetMarkerUnderSigns(whenClauses.GetChild(i)->GetChild(0)) == nullptr) {
            return;
        }
    }
    throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed),
                              {Support::orvex_wstring(u"CASE")});
}

}  // namespace

void AECaseExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_SIMPLE_CASE:
        BuildSimpleCase(node);
        return;
    case PS_NT_SEARCHED_CASE:
        BuildSearchedCase(node);
        return;
    case PS_NT_NULLIF:
        BuildNullIf(node);
        return;
    case PS_NT_COALESCE:
        BuildCoalesce(node);
        return;
    default:
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
}

void AECaseExprBuilder::BuildSimpleCase(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 3) {
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
    AEValueExprBuilder valueBuilder(GetQueryScope());
    SharedPtr<AEValueExpr> operand = valueBuilder.Build(node->GetChild(0));
    AEWhenClauseListBuilder whenBuilder(GetQueryScope());
    AutoPtr<AEValueList> whenClauses = whenBuilder.Build(node->GetChild(1));
    RefuseUntypedComparison(*operand, *whenClauses);
    SharedPtr<AEValueExpr> elseValue = BuildElse(node->GetChild(2));
    m_result =
        SharedPtr<AEValueExpr>(new AESimpleCase(std::move(operand), std::move(whenClauses),
                                                std::move(elseValue), CaseCoercionHandler(GetQueryScope())));
}

void AECaseExprBuilder::BuildSearchedCase(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
    AEWhenClauseListBuilder whenBuilder(GetQueryScope());
    AutoPtr<AEValueList> whenClauses = whenBuilder.Build(node->GetChild(0));
    SharedPtr<AEValueExpr> elseValue = BuildElse(node->GetChild(1));
    m_result = SharedPtr<AEValueExpr>(new AESearchedCase(std::move(whenClauses), std::move(elseValue),
                                                         CaseCoercionHandler(GetQueryScope())));
}

// The first argument is built a second time for the ELSE (or copied, see BuildOrCopy), so the
// comparison and the result each own their operand; a marker in it is registered once per build and
// both copies receive the value.
void AECaseExprBuilder::BuildNullIf(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    PSParseNode* firstArgument = CaseArgumentValue(node->GetChild(0));
    PSParseNode* secondArgument = CaseArgumentValue(node->GetChild(1));
    AEValueExprBuilder valueBuilder(scope);
    AutoPtr<AEValueList> first = BuildArgumentRow(valueBuilder, firstArgument);
    const AEValueExpr& firstValue = *first->GetValue(0);
    AutoPtr<AEValueList> second = BuildArgumentRow(valueBuilder, secondArgument);
    AutoPtr<AEBooleanExpr> equal(
        new AEComparison(scope->GetContext(), AE_COMPARISON_EQ, std::move(first), std::move(second)));
    AutoPtr<AEValueList> whenClauses(new AEValueList());
    whenClauses->AddNode(SharedPtr<AEValueExpr>(
        new AESearchedWhenClause(std::move(equal), SharedPtr<AEValueExpr>(new AENull()))));
    SharedPtr<AEValueExpr> elseValue = BuildOrCopy(valueBuilder, firstArgument, firstValue);
    m_result = SharedPtr<AEValueExpr>(
        new AESearchedCase(std::move(whenClauses), std::move(elseValue), CaseCoercionHandler(scope)));
}

void AECaseExprBuilder::BuildCoalesce(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 1) {
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    PSParseNode* arguments = node->GetChild(0);
    AEValueExprBuilder valueBuilder(scope);
    AutoPtr<AEValueList> whenClauses(new AEValueList());
    const uint64_t count = arguments->GetChildCount();
    whenClauses->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* value = CaseArgumentValue(arguments->GetChild(i));
        AutoPtr<AEValueList> row = BuildArgumentRow(valueBuilder, value);
        const AEValueExpr& built = *row->GetValue(0);
        AutoPtr<AEBooleanExpr> isNull(new AENullPredicate(std::move(row)));
        AutoPtr<AEBooleanExpr> notNull(new AENot(std::move(isNull)));
        SharedPtr<AEValueExpr> copy = BuildOrCopy(valueBuilder, value, built);
        whenClauses->AddNode(
            SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(notNull), std::move(copy))));
    }
    m_result = SharedPtr<AEValueExpr>(
        new AESearchedCase(std::move(whenClauses), SharedPtr<AEValueExpr>(), CaseCoercionHandler(scope)));
}

SharedPtr<AEValueExpr> AECaseExprBuilder::BuildElse(PSParseNode* elseClause) {
    if (elseClause->GetDataType() == PS_DT_NULL) {
        return SharedPtr<AEValueExpr>();
    }
    if (elseClause->GetDataType() != PS_DT_NONTERMINAL ||
        elseClause->GetNonTerminalType() != PS_NT_ELSE_CLAUSE || elseClause->GetChildCount() != 1) {
        ThrowSEInvalidParseTree(kCaseUnit, __LINE__);
    }
    AEValueExprBuilder valueBuilder(GetQueryScope());
    return valueBuilder.Build(elseClause->GetChild(0));
}

}  // namespace Orvex::SQLEngine
