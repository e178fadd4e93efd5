// AEOptimizerUtils: what the pass-down handlers share: offering a condition to a data source's handler
// whole and then clause by clause, finding a node's scope, and pointing column references at the table
// that took a node's place.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AECNFWalker;
class AEBooleanExpr;
class AENamedRelationalExpr;
class AENode;
class AERelationalExpr;
class AESubQuery;
class AETable;
class DSIExtResultSet;
class IConditionHandler;

class AEOptimizerUtils {
public:
    AEOptimizerUtils() = delete;

    // The node as a table; any other kind throws "InvalidArgument".
    static AETable* GetTableNode(AENode* node);

    // Offers the condition in the slot whole, then (when it has several clauses) clause by clause, and
    // returns the handler's result. Only with a result does anything leave the slot: exactly the
    // clauses the handler took, or the whole condition (the slot is then empty).
    static Support::SharedPtr<DSIExtResultSet> PassdownCondition(IConditionHandler& handler,
                                                                 Support::AutoPtr<AEBooleanExpr>& slot);
    // PassdownCondition over a condition taken out of its owner: when the handler throws, whatever is
    // left of it goes back through giveBack before the error passes on.
    static Support::SharedPtr<DSIExtResultSet> PassdownTakenCondition(
        IConditionHandler& handler, Support::AutoPtr<AEBooleanExpr>& slot,
        const std::function<void(Support::AutoPtr<AEBooleanExpr>&&)>& giveBack);
    static Support::SharedPtr<DSIExtResultSet> PassdownClauses(IConditionHandler& handler,
                                                               AECNFWalker& walker);
    // Removes the clauses at the positions (ascending, counted over the condition as it stands).
    static void RemoveClauses(AECNFWalker& walker, const std::vector<uint64_t>& positions);

    // Going up from the node's parent, the first subquery, or the topmost node.
    static AENode* GetScopeRoot(AENode* node);
    // Proxy columns of the old node's scope (outside its own subtree) refer to the new node, each at its
    // column number.
    static void RebindProxyColumns(AENode* oldNode, AERelationalExpr* newNode);
    // Columns of the subquery's scope (outside its own subtree) that read the derived table read the new
    // relation, each at its column number.
    static void RebindSubQueryColumns(AESubQuery* subquery, AENamedRelationalExpr* newRelation);
};

}  // namespace Orvex::SQLEngine
