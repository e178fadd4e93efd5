#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprComposer.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEOperandRewriter.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;

namespace {

constexpr const char* kValueExprComposerUnit = "AEBuilder\\Value\\AEValueExprComposer";

}  // namespace

SharedPtr<AEValueExpr> AEValueExprComposer::Compose(AEValueExpr* expression) {
    m_result = nullptr;
    // Expressions nest as deep as the parser allows; deep levels continue on a fresh stack.
    AEStackExtender::Run([this, expression] {
        expression->Accept(*this);
        return true;
    });
    return std::move(m_result);
}

SharedPtr<AEValueExpr> AEValueExprComposer::Compose(AEValueExpr* expression, AEQueryScope* scope) {
    return AEValueExprComposer(scope).Compose(expression);
}

void AEValueExprComposer::ComposeList(AEValueList* list, AEQueryScope* scope) {
    if (list == nullptr || list->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kValueExprComposerUnit, __LINE__);
    }
    const uint64_t count = list->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        SharedPtr<AEValueExpr> composed = Compose(list->GetValue(i), scope);
        if (composed.Get() != list->GetValue(i)) {
            list->ReplaceNode(i, std::move(composed));
        }
    }
}

bool AEValueExprComposer::TryGroupingColumn(AEValueExpr* node) {
    // Equality with the few grouping expressions fails fast; the scope walk covers the whole
    // expression, so it runs only for a match, and deep expressions stay linear.
    if (!m_scope->IsGroupingExpr(*node) || AESemantics::FindQueryScope(node, false) != m_scope) {
        return false;
    }
    SharedPtr<AEProxyColumn> proxy = m_scope->FindGroupingExpr(*node);
    if (!proxy) {
        return false;
    }
    m_result = std::move(proxy);
    return true;
}

void AEValueExprComposer::VisitAggrFunction(AEAggrFunction* node) {
    AEQueryScope* owner = AESemantics::FindQueryScope(node, true);
    if (owner != nullptr && owner != m_scope) {
        ThrowSELogicError(kValueExprComposerUnit, __LINE__);
    }
    m_result = m_scope->AddAggregate(SharedPtr<AEValueExpr>(node));
}

void AEValueExprComposer::VisitColumn(AEColumn* node) {
    if (node->IsOuterReference() || TryGroupingColumn(node)) {
        if (!m_result) {
            m_result = SharedPtr<AEValueExpr>(node);
        }
        return;
    }
    throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList),
                              {AEUtils::GetColumnDisplayName(node)});
}

void AEValueExprComposer::VisitCountStarAggrFunction(AECountStarAggrFunction* node) {
    m_result = m_scope->AddAggregate(SharedPtr<AEValueExpr>(node));
}

namespace {

// Both operands composed in place, unless the whole expression is a grouping expression.
template <class Node>
void ComposeBinaryOperands(Node* node, AEQueryScope* scope) {
    auto compose = [scope](AEValueExpr* operand) { return AEValueExprComposer::Compose(operand, scope); };
    AEOperandRewriter::Left(node, compose);
    AEOperandRewriter::Right(node, compose);
}

}  // namespace

void AEValueExprComposer::VisitAdd(AEAdd* node) {
    if (!TryGroupingColumn(node)) {
        ComposeBinaryOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprComposer::VisitSubtract(AESubtract* node) {
    if (!TryGroupingColumn(node)) {
        ComposeBinaryOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprComposer::VisitMultiply(AEMultiply* node) {
    if (!TryGroupingColumn(node)) {
        ComposeBinaryOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprComposer::VisitDivide(AEDivide* node) {
    if (!TryGroupingColumn(node)) {
        ComposeBinaryOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprComposer::VisitNegate(AENegate* node) {
    if (!TryGroupingColumn(node)) {
        AEOperandRewriter::Operand(node, [this](AEValueExpr* operand) { return Compose(operand, m_scope); });
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprComposer::VisitRename(AERename* node) {
    AEOperandRewriter::Operand(node, [this](AEValueExpr* operand) { return Compose(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitLiteral(AELiteral* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitIntervalLiteral(AEIntervalLiteral* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitNull(AENull* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

// A marker stands for one value of the whole execution, the same in every group.
void AEValueExprComposer::VisitParameter(AEParameter* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitProxyColumn(AEProxyColumn* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitValueSubQuery(AEValueSubQuery* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitScalarFn(AEScalarFn* node) {
    if (TryGroupingColumn(node)) {
        return;
    }
    if (node->HasArguments() && node->GetArguments()->GetNumChildren() != 0) {
        ComposeList(node->GetArguments(), m_scope);
    }
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitSearchedCase(AESearchedCase* node) {
    if (TryGroupingColumn(node)) {
        return;
    }
    ComposeList(node->GetWhenClauseList(), m_scope);
    AEOperandRewriter::Else(node, [this](AEValueExpr* operand) { return Compose(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitSearchedWhenClause(AESearchedWhenClause* node) {
    if (TryGroupingColumn(node)) {
        return;
    }
    AEBooleanExprProcessor::Process(node->GetLeftOperand(), m_scope);
    AEOperandRewriter::Right(node, [this](AEValueExpr* operand) { return Compose(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitSimpleCase(AESimpleCase* node) {
    if (TryGroupingColumn(node)) {
        return;
    }
    AEOperandRewriter::CaseOperand(node, [this](AEValueExpr* operand) { return Compose(operand, m_scope); });
    ComposeList(node->GetWhenClauseList(), m_scope);
    AEOperandRewriter::Else(node, [this](AEValueExpr* operand) { return Compose(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprComposer::VisitSimpleWhenClause(AESimpleWhenClause* node) {
    if (!TryGroupingColumn(node)) {
        ComposeBinaryOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprComposer::DefaultVisit(AENode* node) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList), {node->GetLogString()});
}

}  // namespace Orvex::SQLEngine
