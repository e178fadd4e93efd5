#include "SQLEngine/AEProcessor/AEOptimizer/AEPassdownJoin.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IConditionHandler.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

constexpr const char* kAEPassdownJoinUnit = "AEOptimizer\\AEPassdownJoin";

void PassdownJoinRebind(AEColumn* column, AETable* newTable, DSIExtResultSet* oldResult, int32_t line) {
    const int16_t place = newTable->GetTable()->ResolveColumn(oldResult, column->GetColumnNum());
    if (place < 0) {
        ThrowSELogicError(kAEPassdownJoinUnit, line);
    }
    column->SetNamedRelationalExpr(newTable);
    column->SetColumnNum(static_cast<uint16_t>(place));
}

auto PassdownJoinGiveBack(AEJoin* join) {
    return [join](AutoPtr<AEBooleanExpr>&& condition) { join->SetJoinCond(std::move(condition)); };
}

}  // namespace

AutoPtr<AERelationalExpr> AEPassdownJoin::PassdownJoin(DSIExtOperationHandlerFactory* factory, AEJoin* join) {
    AETable* left = AEOptimizerUtils::GetTableNode(join->GetLeftOperand());
    AETable* right = AEOptimizerUtils::GetTableNode(join->GetRightOperand());
    AutoPtr<IConditionHandler> handler =
        factory->CreateJoinHandler(left->GetTable(), right->GetTable(), join->GetJoinType());
    if (!handler) {
        return AutoPtr<AERelationalExpr>();
    }
    SharedPtr<DSIExtResultSet> outcome;
    if (join->GetJoinType() == AE_INNER_JOIN) {
        AutoPtr<AEBooleanExpr> slot = join->TakeJoinCond();
        outcome = AEOptimizerUtils::PassdownTakenCondition(*handler, slot, PassdownJoinGiveBack(join));
        if (slot) {
            join->SetJoinCond(std::move(slot));
        }
    } else if (handler->Passdown(join->GetJoinCond())) {
        // A matching rule that keeps unmatched rows cannot be split: taken whole or not at all.
        outcome = handler->TakeResult();
        if (outcome) {
            AutoPtr<AEBooleanExpr> taken = join->TakeJoinCond();
        }
    }
    if (!outcome) {
        return AutoPtr<AERelationalExpr>();
    }
    AutoPtr<AETable> table(new AETable(outcome));
    RemapJoinColumns(left, table.get());
    RemapJoinColumns(right, table.get());
    if (join->GetJoinCond() != nullptr) {
        return FilterJoinResult(join, std::move(table), factory);
    }
    return AutoPtr<AERelationalExpr>(table.release());
}

void AEPassdownJoin::RemapJoinColumns(AETable* oldTable, AETable* newTable) {
    DSIExtResultSet* oldResult = oldTable->GetTable().Get();
    for (AETreeWalker walker(AEOptimizerUtils::GetScopeRoot(oldTable)); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node == oldTable) {
            // Columns not in the tree (select lists kept elsewhere) are found through the registry.
            while (!oldTable->GetColumnReferences().empty()) {
                AEColumn* column = oldTable->GetColumnReferences().front().Get();
                PassdownJoinRebind(column, newTable, oldResult, __LINE__);
            }
            continue;
        }
        if (node->GetNodeType() == AE_NT_COLUMN) {
            AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
            if (column->GetNamedRelationalExpr() == oldTable) {
                PassdownJoinRebind(column, newTable, oldResult, __LINE__);
            }
        }
    }
}

AutoPtr<AERelationalExpr> AEPassdownJoin::FilterJoinResult(AEJoin* join, AutoPtr<AETable> table,
                                                           DSIExtOperationHandlerFactory* factory) {
    AutoPtr<IConditionHandler> handler = factory->CreateFilterHandler(table->GetTable());
    AutoPtr<AEBooleanExpr> slot = join->TakeJoinCond();
    if (!handler) {
        return AutoPtr<AERelationalExpr>(
            new AESelect(AutoPtr<AERelationalExpr>(table.release()), std::move(slot)));
    }
    SharedPtr<DSIExtResultSet> result =
        AEOptimizerUtils::PassdownTakenCondition(*handler, slot, PassdownJoinGiveBack(join));
    if (result) {
        table->SetTable(result);
    }
    if (slot) {
        return AutoPtr<AERelationalExpr>(
            new AESelect(AutoPtr<AERelationalExpr>(table.release()), std::move(slot)));
    }
    return AutoPtr<AERelationalExpr>(table.release());
}

}  // namespace Orvex::SQLEngine
