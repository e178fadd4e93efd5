#include "SQLEngine/AETree/Statement/AECreateIndex.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

AECreateIndex::AECreateIndex(const Support::orvex_wstring& indexName, DSIExtIndexColumnList indexColumns,
                             const Support::orvex_wstring& indexType, int32_t isUnique,
                             Support::SharedPtr<DSIExtResultSet> table)
    : m_indexName(indexName),
      m_indexColumns(std::move(indexColumns)),
      m_indexType(indexType),
      m_isUnique(isUnique),
      m_table(std::move(table)) {}

AECreateIndex::~AECreateIndex() = default;

void AECreateIndex::Accept(AENodeVisitor& visitor) {
    visitor.VisitCreateIndex(this);
}

// A leaf statement: nothing in it can point back into the original, so no clone check runs.
AECreateIndex* AECreateIndex::Clone() const {
    DSIExtIndexColumnList columns;
    columns.reserve(m_indexColumns.size());
    for (const Support::AutoPtr<DSIExtIndexColumn>& column : m_indexColumns) {
        columns.emplace_back(new DSIExtIndexColumn(*column));
    }
    return new AECreateIndex(m_indexName, std::move(columns), m_indexType, m_isUnique, m_table);
}

AENodeType AECreateIndex::GetNodeType() const {
    return AE_NT_CREATE_INDEX;
}

Support::orvex_wstring AECreateIndex::GetLogString() const {
    return Support::orvex_wstring(u"AECreateIndex");
}

const AECreateIndex* AECreateIndex::GetAsCreateIndex() const {
    return this;
}

AECreateIndex* AECreateIndex::GetAsCreateIndex() {
    return this;
}

}  // namespace Orvex::SQLEngine
