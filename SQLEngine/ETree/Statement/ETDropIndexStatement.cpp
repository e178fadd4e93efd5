#include "SQLEngine/ETree/Statement/ETDropIndexStatement.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETDropIndexUnit = "ETree\\Statement\\ETDropIndexStatement";
}  // namespace

ETDropIndexStatement::ETDropIndexStatement(const Support::orvex_wstring& indexName,
                                           Support::SharedPtr<DSIExtResultSet> table)
    : m_indexName(indexName), m_table(std::move(table)) {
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
