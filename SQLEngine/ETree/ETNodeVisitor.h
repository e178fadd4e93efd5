// ETNodeVisitor: double dispatch over the execution-tree node classes; whatever a subclass does not
// override ends in DefaultVisit.
#pragma once

namespace Orvex::SQLEngine {

class ETNode;
class ETAnd;
class ETBooleanTrue;
class ETCharQuantifiedComparison;
class ETComparison;
class ETInSQPredicate;
class ETLikePredicate;
class ETNot;
class ETOr;
class ETQuantifiedComparison;

// A family of template classes shares the visit operation of its base.
class ETNodeVisitor {
public:
    virtual ~ETNodeVisitor() = default;

    virtual void VisitAnd(ETAnd& node);
    virtual void VisitBooleanTrue(ETBooleanTrue& node);
    virtual void VisitOr(ETOr& node);
    virtual void VisitNot(ETNot& node);
    virtual void VisitComparison(ETComparison& node);
    virtual void VisitCharQuantifiedComparison(ETCharQuantifiedComparison& node);
    virtual void VisitQuantifiedComparison(ETQuantifiedComparison& node);
    virtual void VisitInSQPredicate(ETInSQPredicate& node);
    virtual void VisitLikePredicate(ETLikePredicate& node);

    // Throws "InvalidOperation": the visitor meets a node class it was not written for.
    virtual void DefaultVisit(ETNode& node);
};

}  // namespace Orvex::SQLEngine
