#include "SQLEngine/Materializer/ETDdlMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Statement/ETDdlStatements.h"
#include "SQLEngine/Materializer/ETMaterializer.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETDdlMaterializerUnit = "Materializer\\ETDdlMaterializer";
}  // namespace

ETDdlMaterializer::ETDdlMaterializer(ETMaterializer* materializer) : m_materializer(materializer) {
    if (m_materializer == nullptr) {
        ThrowSEInvalidArgument(kETDdlMaterializerUnit, __LINE__);
    }
}

ETDdlMaterializer::~ETDdlMaterializer() = default;

Support::SharedPtr<ETStatement> ETDdlMaterializer::Materialize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kETDdlMaterializerUnit, __LINE__);
    }
    statement->Accept(*this);
    return std::move(m_result);
}

void ETDdlMaterializer::VisitCreateIndex(AECreateIndex* node) {
    m_result = new ETCreateIndexStatement(node->GetIndexName(), node->GetIndexColumns(), node->GetIndexType(),
                                          node->IsUnique() != 0, node->GetTable());
}

void ETDdlMaterializer::VisitCreateTable(AECreateTable* node) {
    m_result = new ETCreateTableStatement(m_materializer->GetExecutorContext()->GetDataEngineContext(),
                                          node->GetTableSpecification());
}

void ETDdlMaterializer::VisitDropIndex(AEDropIndex* node) {
    m_result = new ETDropIndexStatement(node->GetIndexName(), node->GetTable());
}

void ETDdlMaterializer::VisitDropTable(AEDropTable* node) {
    m_result = new ETDropTableStatement(node->GetCatalogName(), node->GetSchemaName(), node->GetTableName(),
                                        m_materializer->GetExecutorContext()->GetDataEngineContext());
}

}  // namespace Orvex::SQLEngine
