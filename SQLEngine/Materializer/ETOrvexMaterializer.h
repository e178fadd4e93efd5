// ETOrvexMaterializer: the engine's materializer, which builds the execution node of every kind of
// algebra node.
#pragma once

#include <vector>

#include "SQLEngine/AETree/Relational/AESortSpec.h"
#include "SQLEngine/Materializer/ETMaterializer.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEUnaryRelationalExpr;
class ETSort;
class ETTop;
class ETUnionAll;

// Cheap to make: besides the one that materializes a statement, one is made for every subquery that is
// materialized on its own and dropped when it is built.
class ETOrvexMaterializer : public ETMaterializer {
public:
    // The context is borrowed and outlives the materializer.
    explicit ETOrvexMaterializer(DSIExtExecutorContext* executorContext);
    ~ETOrvexMaterializer() override;

    Support::AutoPtr<ETBooleanExpr> MaterializeAnd(AEAnd* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeBooleanTrue(AEBooleanTrue* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeExistsPredicate(AEExistsPredicate* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeInPredicate(AEInPredicate* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeLikePredicate(AELikePredicate* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeNot(AENot* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeNullPredicate(AENullPredicate* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeOr(AEOr* node) override;
    Support::AutoPtr<ETBooleanExpr> MaterializeQuantifiedComparison(AEQuantifiedComparison* node) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeAggregate(AEAggregate* node,
                                                            IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeCrossJoin(AECrossJoin* node,
                                                            IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeDistinct(AEDistinct* node,
                                                           IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeDummyTable(AEDummyTable* node,
                                                             IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeExcept(AEExcept* node,
                                                         IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeIntersect(AENode* node,
                                                            IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeJoin(AEJoin* node, IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* node,
                                                          IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeSelect(AESelect* node,
                                                         IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeSort(AESort* node, IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AESubQuery* node,
                                                           IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* node,
                                                        IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeTableConstructor(AETableConstructor* node,
                                                                   IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeTop(AETop* node, IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeTopNSort(AETopNSort* node,
                                                           IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeUnion(AEUnion* node,
                                                        IPushDownContainer* container) override;
    Support::AutoPtr<ETRelationalExpr> MaterializeInsertionTable(AEInsertionTable* node,
                                                                 IPushDownContainer* container) override;
    Support::SharedPtr<ETValueExpr> MaterializeAdd(AEAdd* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeAggrFunction(AEAggrFunction* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeColumn(AEColumn* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeCountStarAggrFunction(AECountStarAggrFunction* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeDefault(AEDefault* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeDivide(AEDivide* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeLiteral(AELiteral* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeIntervalLiteral(AEIntervalLiteral* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeMultiply(AEMultiply* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeNegate(AENegate* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeNull(AENull* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeParameter(AEParameter* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeProxyColumn(AEProxyColumn* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeRename(AERename* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeScalarFn(AEScalarFn* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeSearchedCase(AESearchedCase* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeSearchedWhenClause(AESearchedWhenClause* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeSimpleCase(AESimpleCase* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeSimpleWhenClause(AESimpleWhenClause* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeSubtract(AESubtract* node) override;
    Support::SharedPtr<ETValueExpr> MaterializeValueSubQuery(AEValueSubQuery* node) override;
    Support::AutoPtr<ETProcedure> MaterializeProcedure(AEProcedure* node) override;
    Support::SharedPtr<ETSetClause> MaterializeSetClause(AESetClause* node) override;

private:
    // The node's value, converted to the type its consumer reads when its own type differs.
    Support::SharedPtr<ETValueExpr> MaterializeConverted(AEValueExpr* node,
                                                         const Support::SqlTypeMetadata& type);
    // CONVERT and CAST: the argument, converted when its type is not the result type.
    Support::SharedPtr<ETValueExpr> MaterializeConversionFn(AEScalarFn* node);
    // Whether CONVERT or CAST can hand its argument on unconverted.
    static bool IsSameConversionType(const Support::SqlTypeMetadata& own,
                                     const Support::SqlTypeMetadata& result);
    // The type of the CASE a WHEN clause belongs to (through its clause list).
    static const Support::SqlTypeMetadata& CaseTypeOf(AEValueExpr& clause);
    // Engine property 0: LIKE and IS NULL take an empty character value for NULL.
    bool IsEmptyNull() const;
    Support::AutoPtr<ETMaterializer> CreateSubqueryMaterializer();

    // Sorts the node, on all its columns in order when sortSpecs comes empty (the caller sees the keys
    // filled in); with isUnion the node is a UNION read as UNION ALL.
    Support::AutoPtr<ETSort> BuildSort(IPushDownContainer* container, AERelationalExpr* node,
                                       std::vector<AESortSpec>& sortSpecs, bool isUnion);
    // The TOP of node, a TOP or a TOP with ORDER BY; sortSpecs is null when the rows are taken in the
    // operand's order.
    Support::AutoPtr<ETTop> BuildTop(IPushDownContainer* container, AEUnaryRelationalExpr* node,
                                     AEValueExpr* rowCount, bool isPercent,
                                     const std::vector<AESortSpec>* sortSpecs);
    Support::AutoPtr<ETUnionAll> BuildUnionAll(IPushDownContainer* container, AEUnion* node);
};

}  // namespace Orvex::SQLEngine
