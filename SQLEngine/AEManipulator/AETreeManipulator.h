// AETreeManipulator: stateless rewrites of an algebra tree in place, for the optimizer's passes that
// move and replace conditions.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AENode;

class AETreeManipulator {
public:
    AETreeManipulator() = delete;

    // The new condition (taken over) takes the place of a selection's or a join's condition, and the
    // old one is destroyed. A null condition throws "InvalidArgument"; another parent, or one without a
    // condition, throws as the join's take operation does. A failure leaves the new condition with the
    // caller and the parent as it was.
    static void ReplaceRelationalCondition(AENode& parent, Support::AutoPtr<AEBooleanExpr>&& condition);
    // Whether the node stands as the left operand of a two-operand boolean or relational parent; any
    // other parent answers true. Deep equality decides, so a right operand equal to the left one
    // counts as left.
    static bool IsLeftOperand(const AENode& parent, const AENode& node);
};

}  // namespace Orvex::SQLEngine
