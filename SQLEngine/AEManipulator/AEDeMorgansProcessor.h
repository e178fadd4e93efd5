// AEDeMorgansProcessor: rewrites a NOT for the filter pass: a NOT over a comparison becomes the comparison
// with the opposite operator, which can then move like any comparison; any other NOT stays whole.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEComparison;
class DSIExtDataEngineContext;

class AEDeMorgansProcessor {
public:
    AEDeMorgansProcessor() = delete;

    // The node that now stands where the NOT stood: the new comparison, or the NOT itself, marked
    // processed with every condition below it, so that nothing under it is ever moved on its own.
    static AEBooleanExpr* Process(DSIExtDataEngineContext* context, AEBooleanExpr* negation);
    // Replaces the NOT over a comparison by the opposite comparison over the same operand nodes, each on
    // its side, and deletes the NOT. An operand that is no comparison throws "InvalidArgument", and so
    // does a NOT that stands nowhere a condition can be replaced; either leaves the tree as it was.
    static AEComparison* NegateComparison(DSIExtDataEngineContext* context, AEBooleanExpr* negation);
    // The operator that holds exactly when the given one fails (NULLs aside, which fail both).
    static int32_t NegateOperator(int32_t comparisonOp);
};

}  // namespace Orvex::SQLEngine
