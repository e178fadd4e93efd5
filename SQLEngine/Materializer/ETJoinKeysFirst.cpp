#include "SQLEngine/Materializer/ETJoinKeysFirst.h"

#include <utility>
#include <vector>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

AEColumn* KeyColumn(AEValueList* list) {
    if (list == nullptr || list->GetNumChildren() != 1 || list->GetValue(0)->GetNodeType() != AE_NT_COLUMN) {
        return nullptr;
    }
    return list->GetValue(0)->GetAsColumn();
}

// Two columns of one type compared for equality: a test that converts nothing, so testing it earlier
// raises no error that the written order would have spared.
bool IsColumnEquality(AEBooleanExpr* conjunct) {
    if (conjunct->GetNodeType() != AE_NT_COMPARISON) {
        return false;
    }
    AEComparison* comparison = conjunct->GetAsComparison();
    if (comparison->GetComparisonOp() != AE_COMPARISON_EQ) {
        return false;
    }
    AEColumn* left = KeyColumn(comparison->GetLeftOperand());
    AEColumn* right = KeyColumn(comparison->GetRightOperand());
    return left != nullptr && right != nullptr &&
           left->GetNamedRelationalExpr() != right->GetNamedRelationalExpr() &&
           left->GetMetadata()->GetTDWType() == right->GetMetadata()->GetTDWType();
}

}  // namespace

Support::AutoPtr<AEBooleanExpr> ETJoinKeysFirst::Order(Support::AutoPtr<AEBooleanExpr> condition) {
    if (!condition || condition->GetNodeType() != AE_NT_AND) {
        return condition;
    }
    // The conjuncts in order, with explicit lists: a condition may hold thousands.
    std::vector<AEBooleanExpr*> conjuncts;
    std::vector<AEBooleanExpr*> pending{condition.get()};
    while (!pending.empty()) {
        AEBooleanExpr* node = pending.back();
        pending.pop_back();
        if (node->GetNodeType() == AE_NT_AND) {
            pending.push_back(node->GetAsAnd()->GetRightOperand());
            pending.push_back(node->GetAsAnd()->GetLeftOperand());
        } else {
            conjuncts.push_back(node);
        }
    }
    bool anyKey = false;
    bool ordered = true;
    bool restSeen = false;
    for (AEBooleanExpr* conjunct : conjuncts) {
        if (IsColumnEquality(conjunct)) {
            anyKey = true;
            ordered = ordered && !restSeen;
        } else {
            restSeen = true;
        }
    }
    if (!anyKey || ordered) {
        return condition;
    }
    // Taken apart: each AND is emptied of its operands before it goes, so no deletion runs deep.
    std::vector<Support::AutoPtr<AEBooleanExpr>> first;
    std::vector<Support::AutoPtr<AEBooleanExpr>> rest;
    std::vector<Support::AutoPtr<AEBooleanExpr>> apart;
    apart.push_back(std::move(condition));
    while (!apart.empty()) {
        Support::AutoPtr<AEBooleanExpr> node = std::move(apart.back());
        apart.pop_back();
        if (node->GetNodeType() == AE_NT_AND) {
            AEAnd* conjunction = node->GetAsAnd();
            apart.push_back(conjunction->TakeRightOperand());
            apart.push_back(conjunction->TakeLeftOperand());
        } else {
            (IsColumnEquality(node.get()) ? first : rest).push_back(std::move(node));
        }
    }
    for (Support::AutoPtr<AEBooleanExpr>& conjunct : rest) {
        first.push_back(std::move(conjunct));
    }
    Support::AutoPtr<AEBooleanExpr> result = std::move(first.back());
    for (size_t i = first.size() - 1; i-- > 0;) {
        result.reset(new AEAnd(std::move(first[i]), std::move(result)));
    }
    return result;
}

}  // namespace Orvex::SQLEngine
