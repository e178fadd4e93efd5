#include "SQLEngine/ETree/Statement/ETCreateIndexStatement.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETCreateIndexUnit = "ETree\\Statement\\ETCreateIndexStatement";
}  // namespace

ETCreateIndexStatement::ETCreateIndexStatement(const Support::orvex_wstring& indexName,
                                               const DSIExtIndexColumnList& columns,
                                               const Support::orvex_wstring& indexType, bool isUnique,
                                               Support::SharedPtr<DSIExtResultSet> table)
    : m_indexName(indexName), m_indexType(indexType), m_isUnique(isUnique), m_table(std::move(table)) {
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

}  // namespace Orvex::SQLEngine
