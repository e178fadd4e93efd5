#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprOuterRefProcessor.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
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

constexpr const char* kOuterRefProcessorUnit = "AEBuilder\\Value\\AEValueExprOuterRefProcessor";

// A block whose plain columns may only be read through its grouping expressions: one building its
// HAVING condition, or its select list once it aggregates.
bool IsAggregatingClause(const AEQueryScope* owner) {
    const int32_t clause = owner->GetCurrentClause();
    return clause == AE_CLAUSE_HAVING || (clause == AE_CLAUSE_SELECT_LIST && owner->HasAggregates());
}

}  // namespace

SharedPtr<AEValueExpr> AEValueExprOuterRefProcessor::Process(AEValueExpr* expression) {
    m_result = nullptr;
    // Expressions nest as deep as the parser allows; deep levels continue on a fresh stack.
    AEStackExtender::Run([this, expression] {
        expression->Accept(*this);
        return true;
    });
    return std::move(m_result);
}

SharedPtr<AEValueExpr> AEValueExprOuterRefProcessor::Process(AEValueExpr* expression, AEQueryScope* scope) {
    return AEValueExprOuterRefProcessor(scope).Process(expression);
}

void AEValueExprOuterRefProcessor::ProcessList(AEValueList* list, AEQueryScope* scope) {
    if (list == nullptr || list->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kOuterRefProcessorUnit, __LINE__);
    }
    const uint64_t count = list->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        SharedPtr<AEValueExpr> composed = Process(list->GetValue(i), scope);
        if (composed.Get() != list->GetValue(i)) {
            list->ReplaceNode(i, std::move(composed));
        }
    }
}

bool AEValueExprOuterRefProcessor::TryOuterGroupingColumn(AEValueExpr* node) {
    // Only an enclosing block that aggregates and has an equal grouping expression can answer; finding
    // one is cheap, while the scope walk covers the whole expression and so runs only then.
    bool candidate = false;
    for (AEQueryScope* outer = m_scope->GetParent(); outer != nullptr && !candidate;
         outer = outer->GetParent()) {
        candidate = IsAggregatingClause(outer) && outer->IsGroupingExpr(*node);
    }
    if (!candidate) {
        return false;
    }
    AEQueryScope* owner = AESemantics::FindQueryScope(node, false);
    if (owner == nullptr || owner == m_scope || !IsAggregatingClause(owner)) {
        return false;
    }
    SharedPtr<AEProxyColumn> proxy = owner->FindGroupingExpr(*node);
    if (!proxy) {
        return false;
    }
    m_result = std::move(proxy);
    return true;
}

void AEValueExprOuterRefProcessor::VisitAggrFunction(AEAggrFunction* node) {
    // An aggregate over an enclosing block's columns is computed by that block.
    AEQueryScope* owner = AESemantics::FindQueryScope(node->GetOperand(), true);
    if (owner == nullptr || owner == m_scope) {
        m_result = SharedPtr<AEValueExpr>(node);
        return;
    }
    m_result = owner->AddAggregate(SharedPtr<AEValueExpr>(node));
}

void AEValueExprOuterRefProcessor::VisitColumn(AEColumn* node) {
    m_result = SharedPtr<AEValueExpr>(node);
    AEQueryScope* owner = node->GetQueryScope();
    if (owner == nullptr || owner == m_scope) {
        return;
    }
    if (IsAggregatingClause(owner)) {
        SharedPtr<AEProxyColumn> proxy = owner->FindGroupingExpr(*node);
        if (!proxy) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList),
                                      {AEUtils::GetColumnDisplayName(node)});
        }
        m_result = std::move(proxy);
    } else if (owner->GetCurrentClause() == AE_CLAUSE_SELECT_LIST) {
        owner->AddPendingOuterReference(node);
    }
}

void AEValueExprOuterRefProcessor::VisitCountStarAggrFunction(AECountStarAggrFunction* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitParameter(AEParameter* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

namespace {

// Both operands processed in place, unless the whole expression is an enclosing block's grouping
// expression.
template <class Node>
void ProcessOuterRefOperands(Node* node, AEQueryScope* scope) {
    auto process = [scope](AEValueExpr* operand) {
        return AEValueExprOuterRefProcessor::Process(operand, scope);
    };
    AEOperandRewriter::Left(node, process);
    AEOperandRewriter::Right(node, process);
}

}  // namespace

void AEValueExprOuterRefProcessor::VisitAdd(AEAdd* node) {
    if (!TryOuterGroupingColumn(node)) {
        ProcessOuterRefOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprOuterRefProcessor::VisitSubtract(AESubtract* node) {
    if (!TryOuterGroupingColumn(node)) {
        ProcessOuterRefOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprOuterRefProcessor::VisitMultiply(AEMultiply* node) {
    if (!TryOuterGroupingColumn(node)) {
        ProcessOuterRefOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprOuterRefProcessor::VisitDivide(AEDivide* node) {
    if (!TryOuterGroupingColumn(node)) {
        ProcessOuterRefOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprOuterRefProcessor::VisitNegate(AENegate* node) {
    if (!TryOuterGroupingColumn(node)) {
        AEOperandRewriter::Operand(node, [this](AEValueExpr* operand) { return Process(operand, m_scope); });
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprOuterRefProcessor::VisitRename(AERename* node) {
    AEOperandRewriter::Operand(node, [this](AEValueExpr* operand) { return Process(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitLiteral(AELiteral* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitIntervalLiteral(AEIntervalLiteral* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitNull(AENull* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitValueSubQuery(AEValueSubQuery* node) {
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitScalarFn(AEScalarFn* node) {
    if (TryOuterGroupingColumn(node)) {
        return;
    }
    if (node->HasArguments() && node->GetArguments()->GetNumChildren() != 0) {
        ProcessList(node->GetArguments(), m_scope);
    }
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitSearchedCase(AESearchedCase* node) {
    if (TryOuterGroupingColumn(node)) {
        return;
    }
    ProcessList(node->GetWhenClauseList(), m_scope);
    AEOperandRewriter::Else(node, [this](AEValueExpr* operand) { return Process(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitSearchedWhenClause(AESearchedWhenClause* node) {
    if (TryOuterGroupingColumn(node)) {
        return;
    }
    AEBooleanExprOuterRefProcessor::Process(node->GetLeftOperand(), m_scope);
    AEOperandRewriter::Right(node, [this](AEValueExpr* operand) { return Process(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitSimpleCase(AESimpleCase* node) {
    if (TryOuterGroupingColumn(node)) {
        return;
    }
    AEOperandRewriter::CaseOperand(node, [this](AEValueExpr* operand) { return Process(operand, m_scope); });
    ProcessList(node->GetWhenClauseList(), m_scope);
    AEOperandRewriter::Else(node, [this](AEValueExpr* operand) { return Process(operand, m_scope); });
    m_result = SharedPtr<AEValueExpr>(node);
}

void AEValueExprOuterRefProcessor::VisitSimpleWhenClause(AESimpleWhenClause* node) {
    if (!TryOuterGroupingColumn(node)) {
        ProcessOuterRefOperands(node, m_scope);
        m_result = SharedPtr<AEValueExpr>(node);
    }
}

void AEValueExprOuterRefProcessor::DefaultVisit(AENode* node) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList), {node->GetLogString()});
}

}  // namespace Orvex::SQLEngine
