#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"

namespace Orvex::SQLEngine {

void AEBooleanExprOuterRefProcessor::Process(AEBooleanExpr* condition, AEQueryScope* scope) {
    AEBooleanExprOuterRefProcessor processor(scope);
    condition->Accept(processor);
}

// Conditions nest as deep as the parser allows; deep levels continue on a fresh stack.
void AEBooleanExprOuterRefProcessor::VisitOperand(AENode* operand) {
    AEStackExtender::Run([this, operand] {
        operand->Accept(*this);
        return true;
    });
}

void AEBooleanExprOuterRefProcessor::VisitAnd(AEAnd* node) {
    VisitOperand(node->GetLeftOperand());
    VisitOperand(node->GetRightOperand());
}

void AEBooleanExprOuterRefProcessor::VisitOr(AEOr* node) {
    VisitOperand(node->GetLeftOperand());
    VisitOperand(node->GetRightOperand());
}

void AEBooleanExprOuterRefProcessor::VisitNot(AENot* node) {
    VisitOperand(node->GetOperand());
}

void AEBooleanExprOuterRefProcessor::VisitComparison(AEComparison* node) {
    AEValueExprOuterRefProcessor::ProcessList(node->GetLeftOperand(), m_scope);
    AEValueExprOuterRefProcessor::ProcessList(node->GetRightOperand(), m_scope);
}

// A subquery on the right is a block of its own and was processed when it was built.
void AEBooleanExprOuterRefProcessor::VisitInPredicate(AEInPredicate* node) {
    AEValueExprOuterRefProcessor::ProcessList(node->GetLeftOperand(), m_scope);
    AENode* right = node->GetRightOperand();
    if (right->GetNodeType() == AE_NT_VALUE_LIST) {
        AEValueExprOuterRefProcessor::ProcessList(right->GetAsValueList(), m_scope);
    }
}

void AEBooleanExprOuterRefProcessor::VisitNullPredicate(AENullPredicate* node) {
    AEValueExprOuterRefProcessor::ProcessList(node->GetOperand(), m_scope);
}

void AEBooleanExprOuterRefProcessor::VisitQuantifiedComparison(AEQuantifiedComparison* node) {
    AEValueExprOuterRefProcessor::ProcessList(node->GetLeftOperand(), m_scope);
}

// The operands are held by counted references, so each is taken out, replaced and set back.
void AEBooleanExprOuterRefProcessor::VisitLikePredicate(AELikePredicate* node) {
    Support::SharedPtr<AEValueExpr> value = node->TakeLeftOperand();
    node->SetLeftOperand(AEValueExprOuterRefProcessor::Process(value.Get(), m_scope));
    Support::SharedPtr<AEValueExpr> pattern = node->TakeRightOperand();
    node->SetRightOperand(AEValueExprOuterRefProcessor::Process(pattern.Get(), m_scope));
    if (node->HasEscapeChar()) {
        Support::SharedPtr<AEValueExpr> escape = node->TakeEscapeCharacter();
        node->SetEscapeCharacter(AEValueExprOuterRefProcessor::Process(escape.Get(), m_scope));
    }
}

void AEBooleanExprOuterRefProcessor::VisitExistsPredicate(AEExistsPredicate*) {}

// A node of another kind in a nested block's condition cannot be checked for its outer references.
void AEBooleanExprOuterRefProcessor::DefaultVisit(AENode* node) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList), {node->GetLogString()});
}

}  // namespace Orvex::SQLEngine
