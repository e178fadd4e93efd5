#include "SQLEngine/Materializer/ETRelationalExprMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Materializer/ETMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kRelationalDispatcherUnit = "Materializer\\ETRelationalExprMaterializer";
}  // namespace

ETRelationalExprMaterializer::ETRelationalExprMaterializer(ETMaterializer* materializer,
                                                           IPushDownContainer* container)
    : m_materializer(materializer), m_container(container) {
    if (materializer == nullptr) {
        ThrowSEInvalidArgument(kRelationalDispatcherUnit, __LINE__);
    }
}

ETRelationalExprMaterializer::~ETRelationalExprMaterializer() = default;

Support::AutoPtr<ETRelationalExpr> ETRelationalExprMaterializer::Materialize(AERelationalExpr* node) {
    if (node == nullptr) {
        ThrowSEInvalidArgument(kRelationalDispatcherUnit, __LINE__);
    }
    node->Accept(*this);
    return std::move(m_result);
}

void ETRelationalExprMaterializer::VisitAggregate(AEAggregate* node) {
    m_result = m_materializer->MaterializeAggregate(node, m_container);
}

void ETRelationalExprMaterializer::VisitCrossJoin(AECrossJoin* node) {
    m_result = m_materializer->MaterializeCrossJoin(node, m_container);
}

void ETRelationalExprMaterializer::VisitDistinct(AEDistinct* node) {
    m_result = m_materializer->MaterializeDistinct(node, m_container);
}

void ETRelationalExprMaterializer::VisitDummyTable(AEDummyTable* node) {
    m_result = m_materializer->MaterializeDummyTable(node, m_container);
}

void ETRelationalExprMaterializer::VisitExcept(AEExcept* node) {
    m_result = m_materializer->MaterializeExcept(node, m_container);
}

void ETRelationalExprMaterializer::VisitIntersect(AENode* node) {
    m_result = m_materializer->MaterializeIntersect(node, m_container);
}

void ETRelationalExprMaterializer::VisitJoin(AEJoin* node) {
    m_result = m_materializer->MaterializeJoin(node, m_container);
}

void ETRelationalExprMaterializer::VisitProject(AEProject* node) {
    m_result = m_materializer->MaterializeProject(node, m_container);
}

void ETRelationalExprMaterializer::VisitSelect(AESelect* node) {
    m_result = m_materializer->MaterializeSelect(node, m_container);
}

void ETRelationalExprMaterializer::VisitSubQuery(AESubQuery* node) {
    m_result = m_materializer->MaterializeSubQuery(node, m_container);
}

void ETRelationalExprMaterializer::VisitTable(AETable* node) {
    m_result = m_materializer->MaterializeTable(node, m_container);
}

void ETRelationalExprMaterializer::VisitTableConstructor(AETableConstructor* node) {
    m_result = m_materializer->MaterializeTableConstructor(node, m_container);
}

void ETRelationalExprMaterializer::VisitTop(AETop* node) {
    m_result = m_materializer->MaterializeTop(node, m_container);
}

void ETRelationalExprMaterializer::VisitTopNSort(AETopNSort* node) {
    m_result = m_materializer->MaterializeTopNSort(node, m_container);
}

void ETRelationalExprMaterializer::VisitUnion(AEUnion* node) {
    m_result = m_materializer->MaterializeUnion(node, m_container);
}

void ETRelationalExprMaterializer::VisitSort(AESort* node) {
    m_result = m_materializer->MaterializeSort(node, m_container);
}

void ETRelationalExprMaterializer::VisitInsertionTable(AEInsertionTable* node) {
    m_result = m_materializer->MaterializeInsertionTable(node, m_container);
}

void ETRelationalExprMaterializer::VisitProcedure(AEProcedure* node) {
    m_result = m_materializer->MaterializeProcedure(node);
}

}  // namespace Orvex::SQLEngine
