#include "SQLEngine/AETree/Statement/AEDropIndex.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

AEDropIndex::AEDropIndex(const Support::orvex_wstring& indexName, Support::SharedPtr<DSIExtResultSet> table)
    : m_indexName(indexName), m_table(std::move(table)) {}

AEDropIndex::~AEDropIndex() = default;

void AEDropIndex::Accept(AENodeVisitor& visitor) {
    visitor.VisitDropIndex(this);
}

// A leaf statement: nothing in it can point back into the original, so no clone check runs.
AEDropIndex* AEDropIndex::Clone() const {
    return new AEDropIndex(m_indexName, m_table);
}

AENodeType AEDropIndex::GetNodeType() const {
    return AE_NT_DROP_INDEX;
}

Support::orvex_wstring AEDropIndex::GetLogString() const {
    return Support::orvex_wstring(u"AEDropIndex");
}

const AEDropIndex* AEDropIndex::GetAsDropIndex() const {
    return this;
}

AEDropIndex* AEDropIndex::GetAsDropIndex() {
    return this;
}

}  // namespace Orvex::SQLEngine
