#include "SQLEngine/ETree/ETNodeVisitor.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"

namespace Orvex::SQLEngine {

void ETNodeVisitor::VisitAnd(ETAnd& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitBooleanTrue(ETBooleanTrue& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitOr(ETOr& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitNot(ETNot& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitComparison(ETComparison& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitCharQuantifiedComparison(ETCharQuantifiedComparison& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitQuantifiedComparison(ETQuantifiedComparison& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitInSQPredicate(ETInSQPredicate& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitLikePredicate(ETLikePredicate& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::DefaultVisit(ETNode&) {
    ThrowSEInvalidOperation("DefaultVisit", "ETree\\ETNodeVisitor", __LINE__);
}

}  // namespace Orvex::SQLEngine
