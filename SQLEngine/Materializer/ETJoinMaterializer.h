// ETJoinMaterializer: builds the execution node of a cross join or a join, and decides which conjuncts
// of its condition and which filters from above each input is offered.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AECrossJoin;
class AEJoin;
class AERelationalExpr;
class ETMaterializer;
class ETRelationalExpr;
class IPushDownContainer;
class IPushDownFilter;

// The first input is the side an outer join preserves (the right operand of a RIGHT OUTER join), the
// second the side it may fill with NULLs. Made on the caller's stack for one call.
class ETJoinMaterializer {
public:
    // Null throws "InvalidArgument".
    explicit ETJoinMaterializer(ETMaterializer* materializer);

    Support::AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin* node, IPushDownContainer* container);
    // A join type outside 0..3 throws "InvalidAET" before either input is materialized.
    Support::AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* node, IPushDownContainer* container);

    // Reorders the filters so that those reading one of the relations come first; returns how many
    // do. Not stable.
    static size_t PartitionFilters(std::vector<IPushDownFilter*>& filters,
                                   const std::set<AERelationalExpr*>& relations);

private:
    struct Inputs {
        Support::AutoPtr<ETRelationalExpr> first;
        Support::AutoPtr<ETRelationalExpr> second;
        // Relations outside the second input that what it took from above depends on.
        std::set<AERelationalExpr*> secondForeignRelations;
    };

    // Materializes both inputs, first then second, each offered what the join type allows; returns the
    // condition without the conjuncts an input took, or null when none is left.
    Support::AutoPtr<AEBooleanExpr> MaterializeInputs(IPushDownContainer* container, int32_t joinType,
                                                      AERelationalExpr* first, AERelationalExpr* second,
                                                      AEBooleanExpr* condition, Inputs& out_inputs);

    // A second input that is itself a join testing an equality on every pair of its inputs' rows (no
    // index serves it) and reads nothing outside itself is read once, into a temporary table of the
    // columns the statement reads, which every later pass replays: read again for every row of the
    // first input, nested joins would multiply their costs level by level. The columns of the
    // statement and of the condition left to the join (may be null) read the copy.
    void ReadSecondOnce(AERelationalExpr* second, AEBooleanExpr* condition, Inputs& inputs);

    ETMaterializer* m_materializer;
};

}  // namespace Orvex::SQLEngine
