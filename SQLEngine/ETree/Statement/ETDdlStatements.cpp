#include "SQLEngine/ETree/Statement/ETDdlStatements.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETCreateTableUnit = "ETree\\Statement\\ETCreateTableStatement";
constexpr const char* kETDropTableUnit = "ETree\\Statement\\ETDropTableStatement";
constexpr const char* kETCreateIndexUnit = "ETree\\Statement\\ETCreateIndexStatement";
constexpr const char* kETDropIndexUnit = "ETree\\Statement\\ETDropIndexStatement";

[[noreturn]] void ThrowDdlObjectError(SESqlErrorId id, const Support::orvex_wstring& name) {
    throw SESqlErrorException(SESqlError(id), {name});
}

IIndexMetadata* FindTableIndex(DSIExtResultSet& table, const Support::orvex_wstring& name) {
    IIndexMetadataList* indexes = table.GetIndexMetadataList();
    return indexes == nullptr ? nullptr : indexes->FindIndex(name);
}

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

ETCreateIndexStatement::ETCreateIndexStatement(const Support::orvex_wstring& indexName,
                                               const DSIExtIndexColumnList& columns,
                                               const Support::orvex_wstring& indexType, bool isUnique,
                                               Support::SharedPtr<DSIExtResultSet> table,
                                               DSIExtDataEngineContext* context)
    : m_indexName(indexName),
      m_indexType(indexType),
      m_isUnique(isUnique),
      m_table(std::move(table)),
      m_context(context) {
    if (!m_table) {
        ThrowSEInvalidArgument(kETCreateIndexUnit, __LINE__);
    }
    m_columns.reserve(columns.size());
    for (const Support::AutoPtr<DSIExtIndexColumn>& column : columns) {
        m_columns.emplace_back(new DSIExtIndexColumn(*column));
    }
}

ETCreateIndexStatement::~ETCreateIndexStatement() = default;

void ETCreateIndexStatement::Accept(ETNodeVisitor& visitor) {
    visitor.VisitCreateIndexStatement(this);
}

ETNode* ETCreateIndexStatement::GetChild(uint64_t) {
    ThrowSEInvalidArgument(kETCreateIndexUnit, __LINE__);
}

Support::orvex_wstring ETCreateIndexStatement::GetLogString() const {
    return u"ETCreateIndexStatement";
}

void ETCreateIndexStatement::Execute() {
    if (FindTableIndex(*m_table, m_indexName) != nullptr) {
        ThrowDdlObjectError(SESqlErrorId::IndexAlreadyExists, m_indexName);
    }
    m_table->CreateIndex(m_indexName, m_columns, m_indexType, m_isUnique);
}

ETDropIndexStatement::ETDropIndexStatement(const Support::orvex_wstring& indexName,
                                           Support::SharedPtr<DSIExtResultSet> table,
                                           DSIExtDataEngineContext* context)
    : m_indexName(indexName), m_table(std::move(table)), m_context(context) {
    if (!m_table) {
        ThrowSEInvalidArgument(kETDropIndexUnit, __LINE__);
    }
}

ETDropIndexStatement::~ETDropIndexStatement() = default;

void ETDropIndexStatement::Accept(ETNodeVisitor& visitor) {
    visitor.VisitDropIndexStatement(this);
}

ETNode* ETDropIndexStatement::GetChild(uint64_t) {
    ThrowSEInvalidArgument(kETDropIndexUnit, __LINE__);
}

Support::orvex_wstring ETDropIndexStatement::GetLogString() const {
    return u"ETDropIndexStatement";
}

void ETDropIndexStatement::Execute() {
    IIndexMetadata* index = FindTableIndex(*m_table, m_indexName);
    if (index == nullptr) {
        ThrowDdlObjectError(SESqlErrorId::IndexNotFound, m_indexName);
    }
    m_table->DropIndex(index);
}

}  // namespace Orvex::SQLEngine
