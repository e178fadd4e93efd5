#include "SQLEngine/AETree/AENodeVisitor.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAENodeVisitorUnit = "AETree\\AENodeVisitor";

// The base visitor knows the node classes by name only, so it cannot upcast. Every node class has
// AENode as its first, non-virtual base (value nodes add IColumn after it), so AENode sits at the
// start of every node and the address is the node's own; the visitor tests check this per class.
template <class T>
AENode* AsNode(T* node) {
    return reinterpret_cast<AENode*>(node);
}

}  // namespace

void AENodeVisitor::VisitAnd(AEAnd* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitBooleanTrue(AEBooleanTrue* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitComparison(AEComparison* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitExistsPredicate(AEExistsPredicate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitInPredicate(AEInPredicate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitLikePredicate(AELikePredicate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitNot(AENot* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitNullPredicate(AENullPredicate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitOr(AEOr* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitQuantifiedComparison(AEQuantifiedComparison* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitAggregate(AEAggregate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitCrossJoin(AECrossJoin* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitDistinct(AEDistinct* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitDummyTable(AEDummyTable* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitExcept(AEExcept* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitIntersect(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitJoin(AEJoin* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitProject(AEProject* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSelect(AESelect* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSubQuery(AESubQuery* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitTable(AETable* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitTableConstructor(AETableConstructor* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitTop(AETop* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitTopNSort(AETopNSort* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitUnion(AEUnion* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitAlterTable(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitCreateIndex(AECreateIndex* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitCreateTable(AECreateTable* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitCreateView(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitDropIndex(AEDropIndex* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitDropTable(AEDropTable* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitDropView(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitGrant(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitInsert(AEInsert* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitInsertDefaults(AEInsertDefaults* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitProcedure(AEProcedure* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitQuery(AEQuery* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitRevoke(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitSearchedDelete(AESearchedDelete* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSearchedUpdate(AESearchedUpdate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSetClause(AESetClause* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSetClauseList(AESetClauseList* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSetCatalog(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitSetSchema(AENode* node) {
    DefaultVisit(node);
}

void AENodeVisitor::VisitAdd(AEAdd* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitAggrFunction(AEAggrFunction* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitColumn(AEColumn* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitCountStarAggrFunction(AECountStarAggrFunction* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitDefault(AEDefault* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitDivide(AEDivide* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitLiteral(AELiteral* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitIntervalLiteral(AEIntervalLiteral* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitMultiply(AEMultiply* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitNegate(AENegate* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitNull(AENull* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitParameter(AEParameter* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitProcedureCall(AEProcedureCall* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitProxyColumn(AEProxyColumn* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitRename(AERename* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitScalarFn(AEScalarFn* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSearchedCase(AESearchedCase* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSearchedWhenClause(AESearchedWhenClause* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSimpleCase(AESimpleCase* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSimpleWhenClause(AESimpleWhenClause* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSubtract(AESubtract* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitValueSubQuery(AEValueSubQuery* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitValueList(AEValueList* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitSort(AESort* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::VisitInsertionTable(AEInsertionTable* node) {
    DefaultVisit(AsNode(node));
}

void AENodeVisitor::DefaultVisit(AENode*) {
    ThrowSEInvalidOperation("DefaultVisit", kAENodeVisitorUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
