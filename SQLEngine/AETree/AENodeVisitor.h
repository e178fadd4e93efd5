// AENodeVisitor: the double dispatch of the algebra tree. Every Visit operation of the base forwards to
// DefaultVisit, which throws, so a visitor that meets a node kind it does not handle fails loudly.
#pragma once

namespace Orvex::SQLEngine {

class AENode;
class AEAdd;
class AEAggrFunction;
class AEAggregate;
class AEAnd;
class AEBooleanTrue;
class AEColumn;
class AEComparison;
class AECountStarAggrFunction;
class AECreateIndex;
class AECreateTable;
class AECrossJoin;
class AEDefault;
class AEDistinct;
class AEDivide;
class AEDropIndex;
class AEDropTable;
class AEDummyTable;
class AEExcept;
class AEExistsPredicate;
class AEInPredicate;
class AEInsert;
class AEInsertDefaults;
class AEInsertionTable;
class AEIntervalLiteral;
class AEJoin;
class AELikePredicate;
class AELiteral;
class AEMultiply;
class AENegate;
class AENot;
class AENull;
class AENullPredicate;
class AEOr;
class AEParameter;
class AEProcedure;
class AEProcedureCall;
class AEProject;
class AEProxyColumn;
class AEQuantifiedComparison;
class AEQuery;
class AERename;
class AEScalarFn;
class AESearchedCase;
class AESearchedDelete;
class AESearchedUpdate;
class AESearchedWhenClause;
class AESelect;
class AESetClause;
class AESetClauseList;
class AESimpleCase;
class AESimpleWhenClause;
class AESort;
class AESubQuery;
class AESubtract;
class AETable;
class AETableConstructor;
class AETop;
class AETopNSort;
class AEUnion;
class AEValueList;
class AEValueSubQuery;

// The kinds that no node class produces (Intersect, AlterTable, CreateView, DropView, Grant, Revoke,
// SetCatalog, SetSchema) take a plain node, so that a visitor can still refuse them by name.
class AENodeVisitor {
public:
    AENodeVisitor() = default;
    virtual ~AENodeVisitor() = default;

    virtual void VisitAnd(AEAnd* node);
    virtual void VisitBooleanTrue(AEBooleanTrue* node);
    virtual void VisitComparison(AEComparison* node);
    virtual void VisitExistsPredicate(AEExistsPredicate* node);
    virtual void VisitInPredicate(AEInPredicate* node);
    virtual void VisitLikePredicate(AELikePredicate* node);
    virtual void VisitNot(AENot* node);
    virtual void VisitNullPredicate(AENullPredicate* node);
    virtual void VisitOr(AEOr* node);
    virtual void VisitQuantifiedComparison(AEQuantifiedComparison* node);
    virtual void VisitAggregate(AEAggregate* node);
    virtual void VisitCrossJoin(AECrossJoin* node);
    virtual void VisitDistinct(AEDistinct* node);
    virtual void VisitDummyTable(AEDummyTable* node);
    virtual void VisitExcept(AEExcept* node);
    virtual void VisitIntersect(AENode* node);
    virtual void VisitJoin(AEJoin* node);
    virtual void VisitProject(AEProject* node);
    virtual void VisitSelect(AESelect* node);
    virtual void VisitSubQuery(AESubQuery* node);
    virtual void VisitTable(AETable* node);
    virtual void VisitTableConstructor(AETableConstructor* node);
    virtual void VisitTop(AETop* node);
    virtual void VisitTopNSort(AETopNSort* node);
    virtual void VisitUnion(AEUnion* node);
    virtual void VisitAlterTable(AENode* node);
    virtual void VisitCreateIndex(AECreateIndex* node);
    virtual void VisitCreateTable(AECreateTable* node);
    virtual void VisitCreateView(AENode* node);
    virtual void VisitDropIndex(AEDropIndex* node);
    virtual void VisitDropTable(AEDropTable* node);
    virtual void VisitDropView(AENode* node);
    virtual void VisitGrant(AENode* node);
    virtual void VisitInsert(AEInsert* node);
    virtual void VisitInsertDefaults(AEInsertDefaults* node);
    virtual void VisitProcedure(AEProcedure* node);
    virtual void VisitQuery(AEQuery* node);
    virtual void VisitRevoke(AENode* node);
    virtual void VisitSearchedDelete(AESearchedDelete* node);
    virtual void VisitSearchedUpdate(AESearchedUpdate* node);
    virtual void VisitSetClause(AESetClause* node);
    virtual void VisitSetClauseList(AESetClauseList* node);
    virtual void VisitSetCatalog(AENode* node);
    virtual void VisitSetSchema(AENode* node);
    virtual void VisitAdd(AEAdd* node);
    virtual void VisitAggrFunction(AEAggrFunction* node);
    virtual void VisitColumn(AEColumn* node);
    virtual void VisitCountStarAggrFunction(AECountStarAggrFunction* node);
    virtual void VisitDefault(AEDefault* node);
    virtual void VisitDivide(AEDivide* node);
    virtual void VisitLiteral(AELiteral* node);
    virtual void VisitIntervalLiteral(AEIntervalLiteral* node);
    virtual void VisitMultiply(AEMultiply* node);
    virtual void VisitNegate(AENegate* node);
    virtual void VisitNull(AENull* node);
    virtual void VisitParameter(AEParameter* node);
    virtual void VisitProcedureCall(AEProcedureCall* node);
    virtual void VisitProxyColumn(AEProxyColumn* node);
    virtual void VisitRename(AERename* node);
    virtual void VisitScalarFn(AEScalarFn* node);
    virtual void VisitSearchedCase(AESearchedCase* node);
    virtual void VisitSearchedWhenClause(AESearchedWhenClause* node);
    virtual void VisitSimpleCase(AESimpleCase* node);
    virtual void VisitSimpleWhenClause(AESimpleWhenClause* node);
    virtual void VisitSubtract(AESubtract* node);
    virtual void VisitValueSubQuery(AEValueSubQuery* node);
    virtual void VisitValueList(AEValueList* node);
    virtual void VisitSort(AESort* node);
    virtual void VisitInsertionTable(AEInsertionTable* node);

    // The base throws "InvalidOperation" naming DefaultVisit, not the node.
    virtual void DefaultVisit(AENode* node);
};

}  // namespace Orvex::SQLEngine
