#include "SQLEngine/AEProcessor/AEOptimizer/AEPassdownOpOptimizer.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEQueryOpHandler.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/IConditionHandler.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEPassdownOpOptimizerUnit = "AEOptimizer\\AEPassdownOpOptimizer";
}  // namespace

AEPassdownOpOptimizer::AEPassdownOpOptimizer(DSIExtOperationHandlerFactory* factory) : m_factory(factory) {
    if (m_factory == nullptr) {
        ThrowSEInvalidArgument(kAEPassdownOpOptimizerUnit, __LINE__);
    }
}

void AEPassdownOpOptimizer::Optimize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kAEPassdownOpOptimizerUnit, __LINE__);
    }
    switch (statement->GetNodeType()) {
    case AE_NT_QUERY:
        PassdownQuery(statement->GetAsQuery());
        return;
    case AE_NT_SEARCHED_DELETE:
    case AE_NT_SEARCHED_UPDATE:
        PassdownFilter(statement);
        return;
    default:
        return;
    }
}

void AEPassdownOpOptimizer::PassdownQuery(AEQuery* query) {
    Support::AutoPtr<AERelationalExpr> replacement =
        AEQueryOpHandler(m_factory).HandleQueryOperand(query->GetOperand());
    if (replacement) {
        Support::AutoPtr<AEQueryOperation> old = query->TakeOperand();
        query->SetOperand(Support::AutoPtr<AEQueryOperation>(replacement.release()));
    }
}

void AEPassdownOpOptimizer::PassdownFilter(AEStatement* statement) {
    const bool isDelete = statement->GetNodeType() == AE_NT_SEARCHED_DELETE;
    // The WHERE follows the target in a DELETE and the SET list in an UPDATE.
    if (statement->GetChild(isDelete ? 1 : 2)->GetNodeType() == AE_NT_BOOLEAN_TRUE) {
        return;
    }
    AETable* target = AEOptimizerUtils::GetTableNode(statement->GetChild(0));
    Support::AutoPtr<IConditionHandler> handler = m_factory->CreateFilterHandler(target->GetTable());
    if (!handler) {
        return;
    }
    Support::AutoPtr<AEBooleanExpr> slot = isDelete ? statement->GetAsSearchedDelete()->TakeRightOperand()
                                                    : statement->GetAsSearchedUpdate()->TakeThirdOperand();
    auto giveBack = [statement, isDelete](Support::AutoPtr<AEBooleanExpr>&& condition) {
        if (isDelete) {
            statement->GetAsSearchedDelete()->SetRightOperand(std::move(condition));
        } else {
            statement->GetAsSearchedUpdate()->SetThirdOperand(std::move(condition));
        }
    };
    Support::SharedPtr<DSIExtResultSet> result =
        AEOptimizerUtils::PassdownTakenCondition(*handler, slot, giveBack);
    if (result) {
        if (!slot) {
            slot.reset(new AEBooleanTrue());
        }
        target->SetTable(result);
    }
    giveBack(std::move(slot));
}

}  // namespace Orvex::SQLEngine
