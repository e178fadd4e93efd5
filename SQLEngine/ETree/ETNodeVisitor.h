// ETNodeVisitor: the double dispatch of the execution tree. Every Visit operation of the base forwards
// to DefaultVisit, which throws, so a visitor that meets a node kind it does not handle fails loudly.
#pragma once

namespace Orvex::SQLEngine {

class ETNode;
class ETAggregateFn;
class ETAggregation;
class ETAnd;
class ETBinaryArithmeticExpr;
class ETBookmarkSourceIntersection;
class ETBooleanTrue;
class ETCachedTable;
class ETCharQuantifiedComparison;
class ETColumnRef;
class ETComparison;
class ETConvert;
class ETCountStarAggrFn;
class ETCreateIndexStatement;
class ETCreateTableStatement;
class ETCrossJoin;
class ETDefault;
class ETDistinctMove;
class ETDropIndexStatement;
class ETDropTableStatement;
class ETDummyTable;
class ETExistsPredicate;
class ETFullOuterJoin;
class ETInSQPredicate;
class ETInVLPredicate;
class ETIndex;
class ETIndexBookmarkSource;
class ETIndexedInnerJoin;
class ETIndexedLeftOuterJoin;
class ETIndexedResult;
class ETIndexedRightOuterJoin;
class ETIndexedTable;
class ETInnerJoin;
class ETInsert;
class ETInsertDefaults;
class ETLeftOuterJoin;
class ETLikePredicate;
class ETLiteral;
class ETNot;
class ETNull;
class ETNullPredicate;
class ETOr;
class ETParameter;
class ETProcedure;
class ETProcedureCall;
class ETProject;
class ETQuantifiedComparison;
class ETQuery;
class ETRelationalCache;
class ETRelationalConvert;
class ETRightOuterJoin;
class ETScalarFn;
class ETSearchedCase;
class ETSearchedDelete;
class ETSearchedUpdate;
class ETSearchedWhenClause;
class ETSeekConditionGenerator;
class ETSelect;
class ETSetClause;
class ETSetClauseList;
class ETSimpleCase;
class ETSimpleWhenClause;
class ETSort;
class ETSortedBookmarkSource;
class ETSubQuery;
class ETTable;
class ETTableConstructor;
class ETTop;
class ETUnaryArithmeticExpr;
class ETUnionAll;
class ETValueList;
class ETValueSubQuery;

// A family of template classes shares the operation of its base class; a cached value passes the
// visitor to the value it wraps.
class ETNodeVisitor {
public:
    virtual ~ETNodeVisitor() = default;

    virtual void VisitBookmarkSourceIntersection(ETBookmarkSourceIntersection* node);
    virtual void VisitProject(ETProject* node);
    virtual void VisitSelect(ETSelect* node);
    virtual void VisitRelationalCache(ETRelationalCache* node);
    virtual void VisitRelationalConvert(ETRelationalConvert* node);
    virtual void VisitAggregation(ETAggregation* node);
    virtual void VisitCrossJoin(ETCrossJoin* node);
    virtual void VisitIndex(ETIndex* node);
    virtual void VisitIndexBookmarkSource(ETIndexBookmarkSource* node);
    virtual void VisitIndexedResult(ETIndexedResult* node);
    virtual void VisitIndexedTable(ETIndexedTable* node);
    virtual void VisitSort(ETSort* node);
    virtual void VisitSortedBookmarkSource(ETSortedBookmarkSource* node);
    virtual void VisitCachedTable(ETCachedTable* node);
    virtual void VisitTable(ETTable* node);
    virtual void VisitTableConstructor(ETTableConstructor* node);
    virtual void VisitTop(ETTop* node);
    virtual void VisitUnionAll(ETUnionAll* node);
    virtual void VisitSetClause(ETSetClause* node);
    virtual void VisitSetClauseList(ETSetClauseList* node);
    virtual void VisitCreateIndexStatement(ETCreateIndexStatement* node);
    virtual void VisitCreateTableStatement(ETCreateTableStatement* node);
    virtual void VisitDropIndexStatement(ETDropIndexStatement* node);
    virtual void VisitDropTableStatement(ETDropTableStatement* node);
    virtual void VisitInsert(ETInsert* node);
    virtual void VisitInsertDefaults(ETInsertDefaults* node);
    virtual void VisitProcedureCall(ETProcedureCall* node);
    virtual void VisitQuery(ETQuery* node);
    virtual void VisitSearchedDelete(ETSearchedDelete* node);
    virtual void VisitSearchedUpdate(ETSearchedUpdate* node);
    virtual void VisitSeekConditionGenerator(ETSeekConditionGenerator* node);
    virtual void VisitColumnRef(ETColumnRef* node);
    virtual void VisitValueList(ETValueList* node);
    virtual void VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr* node);
    virtual void VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr* node);
    virtual void VisitConvert(ETConvert* node);
    virtual void VisitLiteral(ETLiteral* node);
    virtual void VisitAnd(ETAnd* node);
    virtual void VisitBooleanTrue(ETBooleanTrue* node);
    virtual void VisitOr(ETOr* node);
    virtual void VisitNot(ETNot* node);
    virtual void VisitComparison(ETComparison* node);
    virtual void VisitCharQuantifiedComparison(ETCharQuantifiedComparison* node);
    virtual void VisitQuantifiedComparison(ETQuantifiedComparison* node);
    virtual void VisitExistsPredicate(ETExistsPredicate* node);
    virtual void VisitInSQPredicate(ETInSQPredicate* node);
    virtual void VisitInVLPredicate(ETInVLPredicate* node);
    virtual void VisitLikePredicate(ETLikePredicate* node);
    virtual void VisitNullPredicate(ETNullPredicate* node);
    virtual void VisitFullOuterJoin(ETFullOuterJoin* node);
    virtual void VisitLeftOuterJoin(ETLeftOuterJoin* node);
    virtual void VisitRightOuterJoin(ETRightOuterJoin* node);
    virtual void VisitIndexedInnerJoin(ETIndexedInnerJoin* node);
    virtual void VisitIndexedLeftOuterJoin(ETIndexedLeftOuterJoin* node);
    virtual void VisitIndexedRightOuterJoin(ETIndexedRightOuterJoin* node);
    virtual void VisitInnerJoin(ETInnerJoin* node);
    virtual void VisitSearchedCase(ETSearchedCase* node);
    virtual void VisitSearchedWhenClause(ETSearchedWhenClause* node);
    virtual void VisitSimpleCase(ETSimpleCase* node);
    virtual void VisitSimpleWhenClause(ETSimpleWhenClause* node);
    virtual void VisitSubQuery(ETSubQuery* node);
    virtual void VisitValueSubQuery(ETValueSubQuery* node);
    virtual void VisitScalarFn(ETScalarFn* node);
    virtual void VisitDistinctMove(ETDistinctMove* node);
    virtual void VisitDefault(ETDefault* node);
    virtual void VisitDummyTable(ETDummyTable* node);
    virtual void VisitNull(ETNull* node);
    virtual void VisitParameter(ETParameter* node);
    virtual void VisitAggregateFn(ETAggregateFn* node);
    virtual void VisitCountStarAggrFn(ETCountStarAggrFn* node);
    virtual void VisitProcedure(ETProcedure* node);

protected:
    // Throws "InvalidOperation" ("DefaultVisit").
    virtual void DefaultVisit(ETNode* node);
};

}  // namespace Orvex::SQLEngine
