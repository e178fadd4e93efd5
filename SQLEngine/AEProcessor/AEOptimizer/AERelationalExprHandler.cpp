#include "SQLEngine/AEProcessor/AEOptimizer/AERelationalExprHandler.h"

#include <utility>

#include "SQLEngine/AEManipulator/AERelationalOperandSlot.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEPassdownJoin.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/IAggregationHandler.h"
#include "SQLEngine/DSIExt/IConditionHandler.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;

namespace {

bool HandlerIsTable(const AENode* node) {
    return node != nullptr && node->GetNodeType() == AE_NT_TABLE;
}

// Passes one operand down and installs what replaces it, deleting the operand.
void HandlerPassdownSlot(AERelationalExpr* node, AERelationalExpr* operand,
                         DSIExtOperationHandlerFactory* factory) {
    AutoPtr<AERelationalExpr> replacement = AERelationalExprHandler(factory).HandleRelationalExpr(operand);
    if (!replacement) {
        return;
    }
    AERelationalOperandSlot slot = AERelationalOperandSlot::Find(node, operand);
    AutoPtr<AERelationalExpr> old = slot.Take();
    slot.Set(std::move(replacement));
}

AERelationalExpr* HandlerOperandOf(AERelationalExpr* node) {
    return node->GetNodeType() == AE_NT_SUBQUERY ? node->GetAsSubQuery()->GetOperand()
                                                 : node->GetAsUnaryRelationalExpr()->GetOperand();
}

}  // namespace

AERelationalExprHandler::AERelationalExprHandler(DSIExtOperationHandlerFactory* factory)
    : m_factory(factory) {}

AERelationalExprHandler::~AERelationalExprHandler() = default;

AutoPtr<AERelationalExpr> AERelationalExprHandler::HandleRelationalExpr(AENode* node) {
    node->Accept(*this);
    return std::move(m_replacement);
}

bool AERelationalExprHandler::PassdownOperand(AERelationalExpr* node,
                                              DSIExtOperationHandlerFactory* factory) {
    AERelationalExpr* operand = HandlerOperandOf(node);
    const AENodeType type = operand->GetNodeType();
    if (type == AE_NT_TABLE || type == AE_NT_DUMMY_TABLE) {
        return true;
    }
    HandlerPassdownSlot(node, operand, factory);
    return HandlerIsTable(HandlerOperandOf(node));
}

bool AERelationalExprHandler::PassdownOperands(AERelationalExpr* node,
                                               DSIExtOperationHandlerFactory* factory) {
    AEBinaryRelationalExpr* binary = node->GetAsBinaryRelationalExpr();
    if (!HandlerIsTable(binary->GetLeftOperand())) {
        HandlerPassdownSlot(node, binary->GetLeftOperand(), factory);
    }
    if (!HandlerIsTable(binary->GetRightOperand())) {
        HandlerPassdownSlot(node, binary->GetRightOperand(), factory);
    }
    return HandlerIsTable(binary->GetLeftOperand()) && HandlerIsTable(binary->GetRightOperand());
}

void AERelationalExprHandler::VisitAggregate(AEAggregate* node) {
    // A dummy table under the aggregation makes no offer: there is no table of the data source's.
    if (!PassdownOperand(node, m_factory) || !HandlerIsTable(node->GetOperand())) {
        return;
    }
    AETable* table = AEOptimizerUtils::GetTableNode(node->GetOperand());
    AutoPtr<IAggregationHandler> handler = m_factory->CreateAggregationHandler(table->GetTable());
    if (!handler) {
        return;
    }
    Support::SharedPtr<DSIExtResultSet> result = handler->Passdown(node);
    if (!result) {
        return;
    }
    m_replacement.reset(new AETable(result));
    AEOptimizerUtils::RebindProxyColumns(node, m_replacement.get());
}

void AERelationalExprHandler::VisitCrossJoin(AECrossJoin* node) {
    PassdownOperands(node, m_factory);
}

void AERelationalExprHandler::VisitDistinct(AEDistinct* node) {
    PassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitExcept(AEExcept*) {}

void AERelationalExprHandler::VisitIntersect(AENode*) {}

void AERelationalExprHandler::VisitJoin(AEJoin* node) {
    if (PassdownOperands(node, m_factory)) {
        m_replacement = AEPassdownJoin::PassdownJoin(m_factory, node);
    }
}

void AERelationalExprHandler::VisitProject(AEProject* node) {
    PassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitSelect(AESelect* node) {
    if (!PassdownOperand(node, m_factory) || !HandlerIsTable(node->GetOperand())) {
        return;
    }
    AETable* table = AEOptimizerUtils::GetTableNode(node->GetOperand());
    AutoPtr<IConditionHandler> handler = m_factory->CreateFilterHandler(table->GetTable());
    if (!handler) {
        return;
    }
    AutoPtr<AEBooleanExpr> slot = node->TakeSelectCond();
    Support::SharedPtr<DSIExtResultSet> result = AEOptimizerUtils::PassdownTakenCondition(
        *handler, slot,
        [node](AutoPtr<AEBooleanExpr>&& condition) { node->SetSelectCond(std::move(condition)); });
    if (result) {
        table->SetTable(result);
    }
    if (slot) {
        node->SetSelectCond(std::move(slot));
        return;
    }
    // Nothing is left to filter: the table takes the selection's place once the parent installs it.
    m_replacement = node->TakeOperand();
}

void AERelationalExprHandler::VisitSort(AESort* node) {
    PassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitSubQuery(AESubQuery* node) {
    if (!node->GetScopeFlag() || node->IsCorrelated() || !PassdownOperand(node, m_factory) ||
        !HandlerIsTable(node->GetOperand())) {
        return;
    }
    m_replacement = node->TakeOperand();
    AEOptimizerUtils::RebindSubQueryColumns(node, m_replacement->GetAsNamedRelationalExpr());
}

void AERelationalExprHandler::VisitTable(AETable*) {}

void AERelationalExprHandler::VisitTableConstructor(AETableConstructor*) {}

void AERelationalExprHandler::VisitTop(AETop* node) {
    PassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitTopNSort(AETopNSort* node) {
    PassdownOperand(node, m_factory);
}

void AERelationalExprHandler::VisitUnion(AEUnion*) {}

}  // namespace Orvex::SQLEngine
