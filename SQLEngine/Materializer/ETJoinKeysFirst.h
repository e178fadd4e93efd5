// ETJoinKeysFirst: orders a join condition so that its equalities of a column of one input with a column
// of the other come first. A nested-loop join tests the condition on every pair of rows; most pairs fail
// the equality, and tested first it spares the rest of a long condition.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;

class ETJoinKeysFirst {
public:
    // Takes the condition over and answers it reordered; one already in that order, or no AND, comes
    // back as it was. The other conjuncts keep their order.
    static Support::AutoPtr<AEBooleanExpr> Order(Support::AutoPtr<AEBooleanExpr> condition);
};

}  // namespace Orvex::SQLEngine
