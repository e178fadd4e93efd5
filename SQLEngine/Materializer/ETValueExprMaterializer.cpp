#include "SQLEngine/Materializer/ETValueExprMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/Materializer/ETMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kValueDispatcherUnit = "Materializer\\ETValueExprMaterializer";
}  // namespace

ETValueExprMaterializer::ETValueExprMaterializer(ETMaterializer* materializer)
    : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kValueDispatcherUnit, __LINE__);
    }
}

ETValueExprMaterializer::~ETValueExprMaterializer() = default;

Support::SharedPtr<ETValueExpr> ETValueExprMaterializer::Materialize(AEValueExpr* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kValueDispatcherUnit, __LINE__);
    }
    node->Accept(*this);
    node->SetETValueExpr(m_result.Get());
    return std::move(m_result);
}

void ETValueExprMaterializer::VisitAdd(AEAdd* node) {
    m_result = m_materializer->MaterializeAdd(node);
}

void ETValueExprMaterializer::VisitAggrFunction(AEAggrFunction* node) {
    m_result = m_materializer->MaterializeAggrFunction(node);
}

void ETValueExprMaterializer::VisitColumn(AEColumn* node) {
    m_result = m_materializer->MaterializeColumn(node);
}

void ETValueExprMaterializer::VisitCountStarAggrFunction(AECountStarAggrFunction* node) {
    m_result = m_materializer->MaterializeCountStarAggrFunction(node);
}

void ETValueExprMaterializer::VisitDefault(AEDefault* node) {
    m_result = m_materializer->MaterializeDefault(node);
}

void ETValueExprMaterializer::VisitDivide(AEDivide* node) {
    m_result = m_materializer->MaterializeDivide(node);
}

void ETValueExprMaterializer::VisitLiteral(AELiteral* node) {
    m_result = m_materializer->MaterializeLiteral(node);
}

void ETValueExprMaterializer::VisitIntervalLiteral(AEIntervalLiteral* node) {
    m_result = m_materializer->MaterializeIntervalLiteral(node);
}

void ETValueExprMaterializer::VisitMultiply(AEMultiply* node) {
    m_result = m_materializer->MaterializeMultiply(node);
}

void ETValueExprMaterializer::VisitNegate(AENegate* node) {
    m_result = m_materializer->MaterializeNegate(node);
}

void ETValueExprMaterializer::VisitNull(AENull* node) {
    m_result = m_materializer->MaterializeNull(node);
}

void ETValueExprMaterializer::VisitParameter(AEParameter* node) {
    m_result = m_materializer->MaterializeParameter(node);
}

void ETValueExprMaterializer::VisitProxyColumn(AEProxyColumn* node) {
    m_result = m_materializer->MaterializeProxyColumn(node);
}

void ETValueExprMaterializer::VisitRename(AERename* node) {
    m_result = m_materializer->MaterializeRename(node);
}

void ETValueExprMaterializer::VisitScalarFn(AEScalarFn* node) {
    m_result = m_materializer->MaterializeScalarFn(node);
}

void ETValueExprMaterializer::VisitSearchedCase(AESearchedCase* node) {
    m_result = m_materializer->MaterializeSearchedCase(node);
}

void ETValueExprMaterializer::VisitSearchedWhenClause(AESearchedWhenClause* node) {
    m_result = m_materializer->MaterializeSearchedWhenClause(node);
}

void ETValueExprMaterializer::VisitSimpleCase(AESimpleCase* node) {
    m_result = m_materializer->MaterializeSimpleCase(node);
}

void ETValueExprMaterializer::VisitSimpleWhenClause(AESimpleWhenClause* node) {
    m_result = m_materializer->MaterializeSimpleWhenClause(node);
}

void ETValueExprMaterializer::VisitSubtract(AESubtract* node) {
    m_result = m_materializer->MaterializeSubtract(node);
}

void ETValueExprMaterializer::VisitValueSubQuery(AEValueSubQuery* node) {
    m_result = m_materializer->MaterializeValueSubQuery(node);
}

}  // namespace Orvex::SQLEngine
