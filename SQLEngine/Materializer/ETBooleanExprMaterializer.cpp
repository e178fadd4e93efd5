#include "SQLEngine/Materializer/ETBooleanExprMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Materializer/ETMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kBooleanDispatcherUnit = "Materializer\\ETBooleanExprMaterializer";
}  // namespace

ETBooleanExprMaterializer::ETBooleanExprMaterializer(ETMaterializer* materializer)
    : m_materializer(materializer) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kBooleanDispatcherUnit, __LINE__);
    }
}

ETBooleanExprMaterializer::~ETBooleanExprMaterializer() = default;

Support::AutoPtr<ETBooleanExpr> ETBooleanExprMaterializer::Materialize(AEBooleanExpr* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kBooleanDispatcherUnit, __LINE__);
    }
    node->Accept(*this);
    node->SetETBooleanExpr(m_result.get());
    return std::move(m_result);
}

void ETBooleanExprMaterializer::VisitAnd(AEAnd* node) {
    m_result = m_materializer->MaterializeAnd(node);
}

void ETBooleanExprMaterializer::VisitBooleanTrue(AEBooleanTrue* node) {
    m_result = m_materializer->MaterializeBooleanTrue(node);
}

void ETBooleanExprMaterializer::VisitComparison(AEComparison* node) {
    m_result = m_materializer->MaterializeComparison(node);
}

void ETBooleanExprMaterializer::VisitExistsPredicate(AEExistsPredicate* node) {
    m_result = m_materializer->MaterializeExistsPredicate(node);
}

void ETBooleanExprMaterializer::VisitInPredicate(AEInPredicate* node) {
    m_result = m_materializer->MaterializeInPredicate(node);
}

void ETBooleanExprMaterializer::VisitLikePredicate(AELikePredicate* node) {
    m_result = m_materializer->MaterializeLikePredicate(node);
}

void ETBooleanExprMaterializer::VisitNot(AENot* node) {
    m_result = m_materializer->MaterializeNot(node);
}

void ETBooleanExprMaterializer::VisitNullPredicate(AENullPredicate* node) {
    m_result = m_materializer->MaterializeNullPredicate(node);
}

void ETBooleanExprMaterializer::VisitOr(AEOr* node) {
    m_result = m_materializer->MaterializeOr(node);
}

void ETBooleanExprMaterializer::VisitQuantifiedComparison(AEQuantifiedComparison* node) {
    m_result = m_materializer->MaterializeQuantifiedComparison(node);
}

}  // namespace Orvex::SQLEngine
