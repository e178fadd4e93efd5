#include "SQLEngine/Materializer/ETOrvexMaterializer.h"

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"

namespace Orvex::SQLEngine {

ETOrvexMaterializer::ETOrvexMaterializer(DSIExtExecutorContext* executorContext)
    : ETMaterializer(executorContext) {}

ETOrvexMaterializer::~ETOrvexMaterializer() = default;

// Boolean and value operations.

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeAnd(AEAnd*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeBooleanTrue(AEBooleanTrue*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeExistsPredicate(AEExistsPredicate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeLikePredicate(AELikePredicate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeNot(AENot*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeNullPredicate(AENullPredicate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeOr(AEOr*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeAggrFunction(AEAggrFunction*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeColumn(AEColumn*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeCountStarAggrFunction(
    AECountStarAggrFunction*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeDefault(AEDefault*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeLiteral(AELiteral*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeNull(AENull*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeParameter(AEParameter*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeProxyColumn(AEProxyColumn*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeRename(AERename*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeScalarFn(AEScalarFn*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSearchedCase(AESearchedCase*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSearchedWhenClause(AESearchedWhenClause*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSimpleCase(AESimpleCase*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeValueSubQuery(AEValueSubQuery*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETSetClause> ETOrvexMaterializer::MaterializeSetClause(AESetClause*) {
    ThrowFeatureNotSupported();
}

// Relational operations.

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeCrossJoin(AECrossJoin*,
                                                                             IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDistinct(AEDistinct*,
                                                                            IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeDummyTable(AEDummyTable*,
                                                                              IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeExcept(AEExcept*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeIntersect(AENode*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeJoin(AEJoin*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeProject(AEProject*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSelect(AESelect*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSort(AESort*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeSubQuery(AESubQuery*,
                                                                            IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTable(AETable*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTableConstructor(AETableConstructor*,
                                                                                    IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTop(AETop*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeTopNSort(AETopNSort*,
                                                                            IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeUnion(AEUnion*, IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeInsertionTable(AEInsertionTable*,
                                                                                  IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETProcedure> ETOrvexMaterializer::MaterializeProcedure(AEProcedure*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETSort> ETOrvexMaterializer::BuildSort(IPushDownContainer*, AERelationalExpr*,
                                                        std::vector<AESortSpec>&, bool) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETTop> ETOrvexMaterializer::BuildTop(IPushDownContainer*, AERelationalExpr*, AEValueExpr*,
                                                      bool, const std::vector<AESortSpec>*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETUnionAll> ETOrvexMaterializer::BuildUnionAll(IPushDownContainer*, AEUnion*) {
    ThrowFeatureNotSupported();
}

// End of the relational operations.

// Comparisons, arithmetic and aggregation.

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeComparison(AEComparison*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeQuantifiedComparison(
    AEQuantifiedComparison*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETBooleanExpr> ETOrvexMaterializer::MaterializeInPredicate(AEInPredicate*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeAdd(AEAdd*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeSubtract(AESubtract*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeMultiply(AEMultiply*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeDivide(AEDivide*) {
    ThrowFeatureNotSupported();
}

Support::SharedPtr<ETValueExpr> ETOrvexMaterializer::MaterializeNegate(AENegate*) {
    ThrowFeatureNotSupported();
}

Support::AutoPtr<ETRelationalExpr> ETOrvexMaterializer::MaterializeAggregate(AEAggregate*,
                                                                             IPushDownContainer*) {
    ThrowFeatureNotSupported();
}

// End of the comparisons, arithmetic and aggregation.

}  // namespace Orvex::SQLEngine
