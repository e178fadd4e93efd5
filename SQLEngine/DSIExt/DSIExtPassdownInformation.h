// DSIExtPassdownInformation: what a data source tells the optimizer about conditions placed on the
// operands of a join.
#pragma once

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AERelationalExpr;

// Both answers default to yes; a data source overrides what it wants decided otherwise.
class DSIExtPassdownInformation {
public:
    virtual ~DSIExtPassdownInformation() = default;

    virtual bool ShouldKeepFilterAboveJoin(AERelationalExpr* join);
    virtual bool CanPushFilterIntoJoin(AEBooleanExpr* condition);
};

}  // namespace Orvex::SQLEngine
