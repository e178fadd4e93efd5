// ETNodeVisitor: one visit operation per execution node class that walkers tell apart; every one of
// them forwards to DefaultVisit unless a walker overrides it.
#pragma once

namespace Orvex::SQLEngine {

class ETBinaryArithmeticExpr;
class ETNode;
class ETUnaryArithmeticExpr;

class ETNodeVisitor {
public:
    virtual ~ETNodeVisitor() = default;

    virtual void DefaultVisit(ETNode& node) = 0;
    virtual void VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr& node);
    virtual void VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr& node);
};

}  // namespace Orvex::SQLEngine
