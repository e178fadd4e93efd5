// ETIndexedJoinInput: whether a join condition can be answered through an index over the join's inner
// input, and the indexed input built for it; with the algebra-tree searches the engine shares.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEJoin;
class AENode;
class AERelationalExpr;
class AEValueExpr;
class DSIExtCustomBehaviorProvider;
class ETRelationalExpr;
class ETValueExpr;

class ETIndexedJoinInput {
public:
    // Makes the execution node of one inner key expression while the inner input's columns still read
    // the inner tree itself: the keys are computed on the inner rows as they are copied.
    using KeyMaterializer = std::function<Support::SharedPtr<ETValueExpr>(AEValueExpr&)>;

    ETIndexedJoinInput() = delete;

    // For an inner (0), left outer (1) or right outer (2) join: when FindEquiJoinKeys accepts the
    // condition, the inner keys are materialized, the inner tree is wrapped in an ETIndexedResult
    // keyed on them (answering NULL columns off a row, polling the cancel flag, if any, at every row
    // it copies), which is recorded on the inner algebra node, and every column reference of the
    // inner input outside it (in the statement's tree and in the condition) is made
    // to read the new node at its place in the inner row; indexed is set. Otherwise the inner tree
    // comes back unchanged. The key lists and seek type are those of FindEquiJoinKeys, to build the
    // indexed join from. Under the NULL-as-empty rule (nullAsEmpty) a NULL character value equals the
    // empty and all-blank ones, which an index keeps apart (NULL keys sort first, and a NULL probe
    // matches nothing): a join with a character key is then refused, and its key lists are left empty.
    static Support::AutoPtr<ETRelationalExpr> CreateIndexedJoinInput(
        AEJoin& join, AEBooleanExpr* condition, Support::AutoPtr<ETRelationalExpr> inner,
        AERelationalExpr* outerSide, AERelationalExpr* innerSide, DSIExtCustomBehaviorProvider* provider,
        bool nullAsEmpty, const SECancelFlag* cancelFlag, const KeyMaterializer& materializeKey,
        std::vector<AEValueExpr*>& outerKeys, std::vector<AEValueExpr*>& innerKeys, int32_t& seekType,
        bool& indexed);

    // True when the condition is an AND of comparisons each of which sets expressions of the outer side
    // against expressions of the inner side, element by element: equalities (seek type 3), or a single
    // range comparison alone (the inner key greater: 4, greater or equal: 5, less or less or equal: 1,
    // a scan from the first key). Every other condition (OR, NOT, <>, a predicate, a side compared with
    // itself or a constant, a subquery in a key, keys the index would hold in another form) is refused.
    // The key lists are filled pairwise, each comparison once, in condition order; on refusal they
    // are left empty.
    static bool FindEquiJoinKeys(AERelationalExpr* outerSide, AERelationalExpr* innerSide,
                                 AEBooleanExpr* condition, std::vector<AEValueExpr*>& outerKeys,
                                 std::vector<AEValueExpr*>& innerKeys, int32_t& seekType);

    // Appends every cross join, join, subquery and table under the subtree, itself included.
    static void CollectJoinRelations(AENode* subtree, std::vector<AERelationalExpr*>& relations);
    // Every relational node under the subtree, itself included.
    static void CollectRelationalNodes(std::set<AERelationalExpr*>& relations, AENode* subtree);
    // The first node of the subtree, in walk order, equal to the node; null for none.
    static AENode* FindEqualNode(AENode* subtree, const AENode* node);
    static bool ContainsNodeType(AENodeType type, AENode* subtree);
};

}  // namespace Orvex::SQLEngine
