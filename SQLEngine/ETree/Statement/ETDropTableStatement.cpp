#include "SQLEngine/ETree/Statement/ETDropTableStatement.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETDropTableUnit = "ETree\\Statement\\ETDropTableStatement";
}  // namespace

ETDropTableStatement::ETDropTableStatement(const Support::orvex_wstring& catalog,
                                           const Support::orvex_wstring& schema,
                                           const Support::orvex_wstring& table,
                                           DSIExtDataEngineContext* context)
    : m_catalog(catalog), m_schema(schema), m_table(table), m_context(context) {
    if (m_context == nullptr) {
        ThrowSEInvalidArgument(kETDropTableUnit, __LINE__);
    }
}

void ETDropTableStatement::Accept(ETNodeVisitor& visitor) {
    visitor.VisitDropTableStatement(this);
}

ETNode* ETDropTableStatement::GetChild(uint64_t) {
    ThrowSEInvalidArgument(kETDropTableUnit, __LINE__);
}

Support::orvex_wstring ETDropTableStatement::GetLogString() const {
    return u"ETDropTableStatement";
}

void ETDropTableStatement::Execute() {
    DSIExtSqlDataEngine* engine = m_context->GetDataEngine();
    if (!engine->DoesTableExist(m_catalog, m_schema, m_table)) {
        ThrowDdlObjectError(SESqlErrorId::TableOrViewNotFound, m_table);
    }
    engine->DropTable(m_catalog, m_schema, m_table);
}

}  // namespace Orvex::SQLEngine
