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
ETNode* AsExecutionNode(T* node) {
    return reinterpret_cast<ETNode*>(node);
}

}  // namespace

void ETNodeVisitor::VisitBookmarkSourceIntersection(ETBookmarkSourceIntersection* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitProject(ETProject* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSelect(ETSelect* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitRelationalCache(ETRelationalCache* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitRelationalConvert(ETRelationalConvert* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitAggregation(ETAggregation* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitCrossJoin(ETCrossJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndex(ETIndex* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndexBookmarkSource(ETIndexBookmarkSource* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndexedResult(ETIndexedResult* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndexedTable(ETIndexedTable* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSort(ETSort* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSortedBookmarkSource(ETSortedBookmarkSource* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitCachedTable(ETCachedTable* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitTable(ETTable* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitTableConstructor(ETTableConstructor* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitTop(ETTop* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitUnionAll(ETUnionAll* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSetClause(ETSetClause* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSetClauseList(ETSetClauseList* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitCreateIndexStatement(ETCreateIndexStatement* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitCreateTableStatement(ETCreateTableStatement* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitDropIndexStatement(ETDropIndexStatement* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitDropTableStatement(ETDropTableStatement* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitInsert(ETInsert* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitInsertDefaults(ETInsertDefaults* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitProcedureCall(ETProcedureCall* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitQuery(ETQuery* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSearchedDelete(ETSearchedDelete* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSearchedUpdate(ETSearchedUpdate* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSeekConditionGenerator(ETSeekConditionGenerator* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitColumnRef(ETColumnRef* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitValueList(ETValueList* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitConvert(ETConvert* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitLiteral(ETLiteral* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitAnd(ETAnd* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitBooleanTrue(ETBooleanTrue* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitOr(ETOr* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitNot(ETNot* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitComparison(ETComparison* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitCharQuantifiedComparison(ETCharQuantifiedComparison* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitQuantifiedComparison(ETQuantifiedComparison* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitExistsPredicate(ETExistsPredicate* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitInSQPredicate(ETInSQPredicate* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitInVLPredicate(ETInVLPredicate* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitLikePredicate(ETLikePredicate* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitNullPredicate(ETNullPredicate* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitFullOuterJoin(ETFullOuterJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitLeftOuterJoin(ETLeftOuterJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitRightOuterJoin(ETRightOuterJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndexedInnerJoin(ETIndexedInnerJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndexedLeftOuterJoin(ETIndexedLeftOuterJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitIndexedRightOuterJoin(ETIndexedRightOuterJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitInnerJoin(ETInnerJoin* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSearchedCase(ETSearchedCase* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSearchedWhenClause(ETSearchedWhenClause* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSimpleCase(ETSimpleCase* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSimpleWhenClause(ETSimpleWhenClause* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitSubQuery(ETSubQuery* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitValueSubQuery(ETValueSubQuery* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitScalarFn(ETScalarFn* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitDistinctMove(ETDistinctMove* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitDefault(ETDefault* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitDummyTable(ETDummyTable* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitNull(ETNull* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitParameter(ETParameter* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitAggregateFn(ETAggregateFn* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitCountStarAggrFn(ETCountStarAggrFn* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::VisitProcedure(ETProcedure* node) {
    DefaultVisit(AsExecutionNode(node));
}

void ETNodeVisitor::DefaultVisit(ETNode*) {
    ThrowSEInvalidOperation("DefaultVisit", "ETree\\ETNodeVisitor", __LINE__);
}

}  // namespace Orvex::SQLEngine
