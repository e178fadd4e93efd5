// ETMaterializer: turns an optimized algebra tree into an execution tree, one operation per kind of
// algebra node; the concrete materializer of an engine fills them in.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AERelationalExpr;
class AEStatement;
class AEValueExpr;
class DSIExtExecutorContext;
class ETBooleanExpr;
class ETProcedure;
class ETProcedureCall;
class ETQuery;
class ETRelationalExpr;
class ETSetClause;
class ETSetClauseList;
class ETStatement;
class ETValueExpr;
class ETValueList;
class ICollatorFactory;
class IFunctorFactory;
class IPushDownContainer;
}  // namespace Orvex::SQLEngine

namespace Orvex::Support {
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Lives for the materialization of one statement and keeps nothing from one call to the next, so an
// operation that throws leaves it usable. Every operation returns a new node that the caller owns;
// relational operations take the container of the filters offered to the node, which may be null.
class ETMaterializer {
public:
    virtual ~ETMaterializer();

    ETMaterializer(const ETMaterializer&) = delete;
    ETMaterializer& operator=(const ETMaterializer&) = delete;

    virtual Support::AutoPtr<ETBooleanExpr> MaterializeAnd(AEAnd* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeBooleanTrue(AEBooleanTrue* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeExistsPredicate(AEExistsPredicate* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeInPredicate(AEInPredicate* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeLikePredicate(AELikePredicate* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeNot(AENot* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeNullPredicate(AENullPredicate* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeOr(AEOr* node) = 0;
    virtual Support::AutoPtr<ETBooleanExpr> MaterializeQuantifiedComparison(AEQuantifiedComparison* node) = 0;

    virtual Support::AutoPtr<ETRelationalExpr> MaterializeAggregate(AEAggregate* node,
                                                                    IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin* node,
                                                                    IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeDistinct(AEDistinct* node,
                                                                   IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeDummyTable(AEDummyTable* node,
                                                                     IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeExcept(AEExcept* node,
                                                                 IPushDownContainer* container) = 0;
    // INTERSECT has no node class of its own.
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeIntersect(AENode* node,
                                                                    IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* node,
                                                               IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* node,
                                                                  IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeSelect(AESelect* node,
                                                                 IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeSort(AESort* node,
                                                               IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* node,
                                                                   IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* node,
                                                                IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeTableConstructor(AETableConstructor* node,
                                                                           IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeTop(AETop* node, IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeTopNSort(AETopNSort* node,
                                                                   IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeUnion(AEUnion* node,
                                                                IPushDownContainer* container) = 0;
    virtual Support::AutoPtr<ETRelationalExpr> MaterializeInsertionTable(AEInsertionTable* node,
                                                                         IPushDownContainer* container) = 0;

    virtual Support::SharedPtr<ETValueExpr> MaterializeAdd(AEAdd* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(
        AECountStarAggrFunction* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeDefault(AEDefault* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeDivide(AEDivide* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeIntervalLiteral(AEIntervalLiteral* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeMultiply(AEMultiply* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeNegate(AENegate* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeNull(AENull* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeParameter(AEParameter* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeRename(AERename* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeScalarFn(AEScalarFn* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeSearchedCase(AESearchedCase* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeSearchedWhenClause(AESearchedWhenClause* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeSimpleCase(AESimpleCase* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeSimpleWhenClause(AESimpleWhenClause* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeSubtract(AESubtract* node) = 0;
    virtual Support::SharedPtr<ETValueExpr> MaterializeValueSubQuery(AEValueSubQuery* node) = 0;

    virtual Support::AutoPtr<ETProcedure> MaterializeProcedure(AEProcedure* node) = 0;
    virtual Support::SharedPtr<ETSetClause> MaterializeSetClause(AESetClause* node) = 0;

    // The entry of the result factories.
    Support::SharedPtr<ETStatement> MaterializeStatement(AEStatement* statement);

    // One sub-tree of each kind, through a dispatcher made for the call.
    Support::AutoPtr<ETBooleanExpr> MaterializeBooleanExpr(AEBooleanExpr* node);
    Support::AutoPtr<ETRelationalExpr> MaterializeRelationalExpr(AERelationalExpr* node,
                                                                 IPushDownContainer* container);
    Support::SharedPtr<ETValueExpr> MaterializeValueExpr(AEValueExpr* node);

    // The statements of each kind the engine runs.
    Support::SharedPtr<ETStatement> MaterializeCreateIndex(AECreateIndex* statement);
    Support::SharedPtr<ETStatement> MaterializeCreateTable(AECreateTable* statement);
    Support::SharedPtr<ETStatement> MaterializeDropIndex(AEDropIndex* statement);
    Support::SharedPtr<ETStatement> MaterializeDropTable(AEDropTable* statement);
    Support::SharedPtr<ETStatement> MaterializeInsert(AEInsert* statement);
    Support::SharedPtr<ETStatement> MaterializeInsertDefaults(AEInsertDefaults* statement);
    Support::SharedPtr<ETStatement> MaterializeSearchedDelete(AESearchedDelete* statement);
    Support::SharedPtr<ETStatement> MaterializeSearchedUpdate(AESearchedUpdate* statement);
    // "InvalidArgument" when the query's operand is not relational.
    Support::SharedPtr<ETQuery> MaterializeQuery(AEQuery* statement);
    Support::SharedPtr<ETProcedureCall> MaterializeProcedureCall(AEProcedureCall* statement);

    // Element k of the result is made from child k.
    Support::AutoPtr<ETValueList> MaterializeValueList(AEValueList* list);
    Support::AutoPtr<ETSetClauseList> MaterializeSetClauseList(AESetClauseList* list);

    // The statements the engine does not run: each throws "InvalidOperation".
    [[noreturn]] void MaterializeAlterTable(AENode* statement);
    [[noreturn]] void MaterializeCreateView(AENode* statement);
    [[noreturn]] void MaterializeDropView(AENode* statement);
    [[noreturn]] void MaterializeGrant(AENode* statement);
    [[noreturn]] void MaterializeRevoke(AENode* statement);
    [[noreturn]] void MaterializeSetCatalog(AENode* statement);
    [[noreturn]] void MaterializeSetSchema(AENode* statement);

    DSIExtExecutorContext* GetExecutorContext() const { return m_executorContext; }
    // The listener of the conversions being materialized. Inside a condition it is the predicate's: no
    // value converted there reaches the application, so a cut one posts no warning on the fetch.
    Support::IWarningListener* GetConversionListener() const;
    // Either may be null: the data engine then keeps the engine's own functors and collation.
    IFunctorFactory* GetFunctorFactory() const { return m_functorFactory; }
    ICollatorFactory* GetCollatorFactory() const { return m_collatorFactory; }

protected:
    // Reads the factories from the data-engine context's behaviour provider; none of the three is owned.
    explicit ETMaterializer(DSIExtExecutorContext* executorContext);

private:
    DSIExtExecutorContext* m_executorContext;
    // How many conditions enclose what is being materialized.
    int32_t m_conditionDepth = 0;
    IFunctorFactory* m_functorFactory;
    ICollatorFactory* m_collatorFactory;
};

}  // namespace Orvex::SQLEngine
