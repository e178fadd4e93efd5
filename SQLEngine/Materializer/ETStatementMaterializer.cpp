#include "SQLEngine/Materializer/ETStatementMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "SQLEngine/Materializer/ETMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETStatementMaterializerUnit = "Materializer\\ETStatementMaterializer";
}  // namespace

ETStatementMaterializer::ETStatementMaterializer(ETMaterializer* materializer)
    : m_materializer(materializer) {
    if (m_materializer == nullptr) {
        ThrowSEInvalidArgument(kETStatementMaterializerUnit, __LINE__);
    }
}

ETStatementMaterializer::~ETStatementMaterializer() = default;

Support::SharedPtr<ETStatement> ETStatementMaterializer::Materialize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kETStatementMaterializerUnit, __LINE__);
    }
    DSIExtExecutorContext* context = m_materializer->GetExecutorContext();
    context->SetStatement(statement);
    try {
        statement->Accept(*this);
    } catch (...) {
        context->SetStatement(nullptr);
        throw;
    }
    context->SetStatement(nullptr);
    return std::move(m_result);
}

void ETStatementMaterializer::VisitAlterTable(AENode* node) {
    m_materializer->MaterializeAlterTable(node);
}

void ETStatementMaterializer::VisitCreateIndex(AECreateIndex* node) {
    m_result = m_materializer->MaterializeCreateIndex(node);
}

void ETStatementMaterializer::VisitCreateTable(AECreateTable* node) {
    m_result = m_materializer->MaterializeCreateTable(node);
}

void ETStatementMaterializer::VisitCreateView(AENode* node) {
    m_materializer->MaterializeCreateView(node);
}

void ETStatementMaterializer::VisitDropIndex(AEDropIndex* node) {
    m_result = m_materializer->MaterializeDropIndex(node);
}

void ETStatementMaterializer::VisitDropTable(AEDropTable* node) {
    m_result = m_materializer->MaterializeDropTable(node);
}

void ETStatementMaterializer::VisitDropView(AENode* node) {
    m_materializer->MaterializeDropView(node);
}

void ETStatementMaterializer::VisitGrant(AENode* node) {
    m_materializer->MaterializeGrant(node);
}

void ETStatementMaterializer::VisitInsert(AEInsert* node) {
    m_result = m_materializer->MaterializeInsert(node);
}

void ETStatementMaterializer::VisitInsertDefaults(AEInsertDefaults* node) {
    m_result = m_materializer->MaterializeInsertDefaults(node);
}

void ETStatementMaterializer::VisitQuery(AEQuery* node) {
    m_result = m_materializer->MaterializeQuery(node);
}

void ETStatementMaterializer::VisitRevoke(AENode* node) {
    m_materializer->MaterializeRevoke(node);
}

void ETStatementMaterializer::VisitSearchedDelete(AESearchedDelete* node) {
    m_result = m_materializer->MaterializeSearchedDelete(node);
}

void ETStatementMaterializer::VisitSearchedUpdate(AESearchedUpdate* node) {
    m_result = m_materializer->MaterializeSearchedUpdate(node);
}

void ETStatementMaterializer::VisitSetCatalog(AENode* node) {
    m_materializer->MaterializeSetCatalog(node);
}

void ETStatementMaterializer::VisitSetSchema(AENode* node) {
    m_materializer->MaterializeSetSchema(node);
}

void ETStatementMaterializer::VisitProcedureCall(AEProcedureCall* node) {
    m_result = m_materializer->MaterializeProcedureCall(node);
}

}  // namespace Orvex::SQLEngine
