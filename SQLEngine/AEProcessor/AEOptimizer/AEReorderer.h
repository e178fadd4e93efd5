// AEReorderer: rearranges the relations of a chain of cross joins under a selection, so that relations
// the selection's condition compares column to column become neighbours at the bottom of the chain, the
// most strongly linked pair first, and each relation above joins those below it wherever a comparison
// links it to them; the filter pass can then turn those cross joins into joins.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizer.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENamedRelationalExpr;
class AERelationalExpr;
class DSIExtDataEngineContext;

// Only relation nodes move, between operand slots of the chain's cross joins; no node is made, deleted or
// changed. Relations inside joins or derived tables of the chain stay where they are. Pairs are ordered
// by their place in the chain, never by address, so a statement gets the same plan on every run.
class AEReorderer : public AEOptimizer {
public:
    explicit AEReorderer(DSIExtDataEngineContext* context);

    void Optimize(AEStatement* statement) override;

    // Two relations compared column to column, and how often; relation order is that of first sight.
    struct Link {
        AENamedRelationalExpr* first;
        AENamedRelationalExpr* second;
        uint16_t count;
    };
    // A pair to place at the bottom, relation a before relation b.
    struct Pair {
        AERelationalExpr* a;
        AERelationalExpr* b;
    };

    static std::vector<Link> CountJoinLinks(AEBooleanExpr* condition);
    // The greedy choice: strongest links first, equal counts in link order, no relation twice; only
    // relations that are named operands of the chain's cross joins take part.
    static std::vector<Pair> OrderTables(AERelationalExpr* chain, const std::vector<Link>& links);
    static void RebuildCrossJoins(AERelationalExpr* chain, const std::vector<Pair>& pairs);
    // Going up the chain from its bottom, a position whose relation no link ties to the side beside it
    // takes, from the positions above, the relation most strongly tied to that side (the lowest of
    // equals), which trades places with it; where none above is tied, the position keeps its relation.
    static void JoinLinkedRelationsNext(AERelationalExpr* chain, const std::vector<Link>& links);
    // Exchanges two named operands of cross joins, which may share a parent.
    static void SwapRelations(AERelationalExpr* x, AERelationalExpr* y);

private:
    DSIExtDataEngineContext* m_context;
};

}  // namespace Orvex::SQLEngine
