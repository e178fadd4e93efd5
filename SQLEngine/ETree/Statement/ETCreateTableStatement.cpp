#include "SQLEngine/ETree/Statement/ETCreateTableStatement.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETCreateTableUnit = "ETree\\Statement\\ETCreateTableStatement";
}  // namespace

ETCreateTableStatement::ETCreateTableStatement(DSIExtDataEngineContext* context,
                                               Support::SharedPtr<TableSpecification> specification)
    : m_context(context), m_specification(std::move(specification)) {
    if (!m_specification || m_context == nullptr) {
        ThrowSEInvalidArgument(kETCreateTableUnit, __LINE__);
    }
}

ETCreateTableStatement::~ETCreateTableStatement() = default;

void ETCreateTableStatement::Accept(ETNodeVisitor& visitor) {
    visitor.VisitCreateTableStatement(this);
}

ETNode* ETCreateTableStatement::GetChild(uint64_t) {
    ThrowSEInvalidArgument(kETCreateTableUnit, __LINE__);
}

Support::orvex_wstring ETCreateTableStatement::GetLogString() const {
    return u"ETCreateTableStatement";
}

void ETCreateTableStatement::Execute() {
    DSIExtSqlDataEngine* engine = m_context->GetDataEngine();
    if (engine->DoesTableExist(m_specification->GetCatalogName(), m_specification->GetSchemaName(),
                               m_specification->GetTableName())) {
        ThrowDdlObjectError(SESqlErrorId::TableOrViewAlreadyExists, m_specification->GetTableName());
    }
    engine->CreateTable(m_specification);
}

}  // namespace Orvex::SQLEngine
