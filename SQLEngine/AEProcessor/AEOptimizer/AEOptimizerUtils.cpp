#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizerUtils.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEOptimizer/AECNFWalker.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IConditionHandler.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEOptimizerUtilsUnit = "sqlengine\\aeprocessor\\aeoptimizer\\AEOptimizerUtils";

// Visits every node of the root's tree outside the skipped node's subtree.
template <class Visit>
void OptimizerUtilsWalkOutside(AENode* root, const AENode* skipped, Visit visit) {
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node == skipped) {
            walker.SkipCurSubTree();
            continue;
        }
        visit(node);
    }
}

}  // namespace

AETable* AEOptimizerUtils::GetTableNode(AENode* node) {
    if (node == nullptr || node->GetNodeType() != AE_NT_TABLE) {
        ThrowSEInvalidArgument(kAEOptimizerUtilsUnit, __LINE__);
    }
    return node->GetAsRelationalExpr()->GetAsTable();
}

Support::SharedPtr<DSIExtResultSet> AEOptimizerUtils::PassdownCondition(
    IConditionHandler& handler, Support::AutoPtr<AEBooleanExpr>& slot) {
    AECNFWalker walker(slot);
    if (handler.Passdown(slot.get())) {
        Support::SharedPtr<DSIExtResultSet> result = handler.TakeResult();
        if (result) {
            walker.RemoveAllClauses();
        }
        return result;
    }
    if (walker.GetClauseCount() > 1) {
        return PassdownClauses(handler, walker);
    }
    return handler.TakeResult();
}

Support::SharedPtr<DSIExtResultSet> AEOptimizerUtils::PassdownTakenCondition(
    IConditionHandler& handler, Support::AutoPtr<AEBooleanExpr>& slot,
    const std::function<void(Support::AutoPtr<AEBooleanExpr>&&)>& giveBack) {
    try {
        return PassdownCondition(handler, slot);
    } catch (...) {
        if (slot) {
            giveBack(std::move(slot));
        }
        throw;
    }
}

Support::SharedPtr<DSIExtResultSet> AEOptimizerUtils::PassdownClauses(IConditionHandler& handler,
                                                                      AECNFWalker& walker) {
    std::vector<uint64_t> taken;
    for (uint64_t position = 0; walker.HasMoreClauses(); ++position) {
        if (handler.Passdown(walker.GetNextClause())) {
            taken.push_back(position);
        }
    }
    Support::SharedPtr<DSIExtResultSet> result = handler.TakeResult();
    // Without a result the data source holds nothing of what it accepted: the condition stays whole.
    if (result) {
        walker.Reset();
        RemoveClauses(walker, taken);
    }
    return result;
}

void AEOptimizerUtils::RemoveClauses(AECNFWalker& walker, const std::vector<uint64_t>& positions) {
    if (positions.empty()) {
        return;
    }
    if (positions.size() == walker.GetClauseCount()) {
        walker.RemoveAllClauses();
        return;
    }
    uint64_t calls = 0;
    for (uint64_t position : positions) {
        while (calls < position + 1) {
            walker.GetNextClause();
            ++calls;
        }
        Support::AutoPtr<AEBooleanExpr> removed = walker.RemoveCurClause();
    }
}

AENode* AEOptimizerUtils::GetScopeRoot(AENode* node) {
    AENode* root = node;
    for (AENode* ancestor = node->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
        root = ancestor;
        if (ancestor->GetNodeType() == AE_NT_SUBQUERY) {
            break;
        }
    }
    return root;
}

void AEOptimizerUtils::RebindProxyColumns(AENode* oldNode, AERelationalExpr* newNode) {
    OptimizerUtilsWalkOutside(GetScopeRoot(oldNode), oldNode, [oldNode, newNode](AENode* node) {
        if (node->GetNodeType() != AE_NT_PROXY_COLUMN) {
            return;
        }
        AEProxyColumn* proxy = node->GetAsValueExpr()->GetAsProxyColumn();
        if (proxy->GetRelationalExpr() == oldNode) {
            proxy->SetRelationalExpr(newNode);
        }
    });
}

void AEOptimizerUtils::RebindSubQueryColumns(AESubQuery* subquery, AENamedRelationalExpr* newRelation) {
    OptimizerUtilsWalkOutside(GetScopeRoot(subquery), subquery, [subquery, newRelation](AENode* node) {
        if (node->GetNodeType() != AE_NT_COLUMN) {
            return;
        }
        AEColumn* column = node->GetAsValueExpr()->GetAsColumn();
        if (column->GetNamedRelationalExpr() == subquery) {
            column->SetNamedRelationalExpr(newRelation);
        }
    });
}

}  // namespace Orvex::SQLEngine
