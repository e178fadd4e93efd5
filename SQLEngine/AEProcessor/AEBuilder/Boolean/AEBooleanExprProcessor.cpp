#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprProcessor.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

void AEBooleanExprProcessor::Process(AEBooleanExpr* condition, AEQueryScope* scope) {
    AEBooleanExprProcessor processor(scope);
    condition->Accept(processor);
}

// Conditions nest as deep as the parser allows; deep levels continue on a fresh stack.
void AEBooleanExprProcessor::VisitOperand(AENode* operand) {
    AEStackExtender::Run([this, operand] {
        operand->Accept(*this);
        return true;
    });
}

void AEBooleanExprProcessor::VisitAnd(AEAnd* node) {
    VisitOperand(node->GetLeftOperand());
    VisitOperand(node->GetRightOperand());
}

void AEBooleanExprProcessor::VisitOr(AEOr* node) {
    VisitOperand(node->GetLeftOperand());
    VisitOperand(node->GetRightOperand());
}

void AEBooleanExprProcessor::VisitNot(AENot* node) {
    VisitOperand(node->GetOperand());
}

void AEBooleanExprProcessor::VisitComparison(AEComparison* node) {
    AEValueExprComposer::ComposeList(node->GetLeftOperand(), m_scope);
    AEValueExprComposer::ComposeList(node->GetRightOperand(), m_scope);
}

// A subquery on the right is a block of its own and was processed when it was built.
void AEBooleanExprProcessor::VisitInPredicate(AEInPredicate* node) {
    AEValueExprComposer::ComposeList(node->GetLeftOperand(), m_scope);
    AENode* right = node->GetRightOperand();
    if (right->GetNodeType() == AE_NT_VALUE_LIST) {
        AEValueExprComposer::ComposeList(right->GetAsValueList(), m_scope);
    }
}

void AEBooleanExprProcessor::VisitNullPredicate(AENullPredicate* node) {
    AEValueExprComposer::ComposeList(node->GetOperand(), m_scope);
}

void AEBooleanExprProcessor::VisitQuantifiedComparison(AEQuantifiedComparison* node) {
    AEValueExprComposer::ComposeList(node->GetLeftOperand(), m_scope);
}

// The operands are held by counted references, so each is taken out, replaced and set back.
void AEBooleanExprProcessor::VisitLikePredicate(AELikePredicate* node) {
    Support::SharedPtr<AEValueExpr> value = node->TakeLeftOperand();
    node->SetLeftOperand(AEValueExprComposer::Compose(value.Get(), m_scope));
    Support::SharedPtr<AEValueExpr> pattern = node->TakeRightOperand();
    node->SetRightOperand(AEValueExprComposer::Compose(pattern.Get(), m_scope));
    if (node->HasEscapeChar()) {
        Support::SharedPtr<AEValueExpr> escape = node->TakeEscapeCharacter();
        node->SetEscapeCharacter(AEValueExprComposer::Compose(escape.Get(), m_scope));
    }
}

void AEBooleanExprProcessor::VisitExistsPredicate(AEExistsPredicate*) {}

void AEBooleanExprProcessor::DefaultVisit(AENode*) {
    ThrowSEInvalidOperation("DefaultVisit", "AEBuilder\\Boolean\\AEBooleanExprProcessor", __LINE__);
}

}  // namespace Orvex::SQLEngine
