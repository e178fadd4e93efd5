#include "SQLEngine/ETree/ETNodeVisitor.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNode.h"

namespace Orvex::SQLEngine {

namespace {

// The base visitor knows most node classes by name only, so it cannot upcast. Every node class has
// ETNode as its first, non-virtual base (relational nodes add the bookmark face after it, value and
// statement nodes the reference count), so ETNode sits at the start of every node and the address is
// the node's own; the visitor tests check this for the classes they build.
template <class T>
ETNode* AsNode(T* node) {
    return reinterpret_cast<ETNode*>(node);
}

}  // namespace

void ETNodeVisitor::VisitBookmarkSourceIntersection(ETBookmarkSourceIntersection* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitProject(ETProject* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSelect(ETSelect* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitRelationalCache(ETRelationalCache* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitRelationalConvert(ETRelationalConvert* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitAggregation(ETAggregation* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitCrossJoin(ETCrossJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndex(ETIndex* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndexBookmarkSource(ETIndexBookmarkSource* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndexedResult(ETIndexedResult* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndexedTable(ETIndexedTable* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSort(ETSort* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSortedBookmarkSource(ETSortedBookmarkSource* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitCachedTable(ETCachedTable* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitTable(ETTable* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitTableConstructor(ETTableConstructor* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitTop(ETTop* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitUnionAll(ETUnionAll* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSetClause(ETSetClause* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSetClauseList(ETSetClauseList* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitCreateIndexStatement(ETCreateIndexStatement* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitCreateTableStatement(ETCreateTableStatement* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitDropIndexStatement(ETDropIndexStatement* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitDropTableStatement(ETDropTableStatement* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitInsert(ETInsert* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitInsertDefaults(ETInsertDefaults* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitProcedureCall(ETProcedureCall* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitQuery(ETQuery* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSearchedDelete(ETSearchedDelete* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSearchedUpdate(ETSearchedUpdate* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSeekConditionGenerator(ETSeekConditionGenerator* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitColumnRef(ETColumnRef* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitValueList(ETValueList* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitConvert(ETConvert* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitLiteral(ETLiteral* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitAnd(ETAnd* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitBooleanTrue(ETBooleanTrue* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitOr(ETOr* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitNot(ETNot* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitComparison(ETComparison* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitCharQuantifiedComparison(ETCharQuantifiedComparison* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitQuantifiedComparison(ETQuantifiedComparison* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitExistsPredicate(ETExistsPredicate* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitInSQPredicate(ETInSQPredicate* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitInVLPredicate(ETInVLPredicate* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitLikePredicate(ETLikePredicate* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitNullPredicate(ETNullPredicate* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitFullOuterJoin(ETFullOuterJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitLeftOuterJoin(ETLeftOuterJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitRightOuterJoin(ETRightOuterJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndexedInnerJoin(ETIndexedInnerJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndexedLeftOuterJoin(ETIndexedLeftOuterJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitIndexedRightOuterJoin(ETIndexedRightOuterJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitInnerJoin(ETInnerJoin* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSearchedCase(ETSearchedCase* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSearchedWhenClause(ETSearchedWhenClause* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSimpleCase(ETSimpleCase* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSimpleWhenClause(ETSimpleWhenClause* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitSubQuery(ETSubQuery* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitValueSubQuery(ETValueSubQuery* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitScalarFn(ETScalarFn* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitDistinctMove(ETDistinctMove* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitDefault(ETDefault* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitDummyTable(ETDummyTable* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitNull(ETNull* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitParameter(ETParameter* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitAggregateFn(ETAggregateFn* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitCountStarAggrFn(ETCountStarAggrFn* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::VisitProcedure(ETProcedure* node) {
    DefaultVisit(AsNode(node));
}

void ETNodeVisitor::DefaultVisit(ETNode*) {
    ThrowSEInvalidOperation("DefaultVisit", "ETree\\ETNodeVisitor", __LINE__);
}

}  // namespace Orvex::SQLEngine
