#include "SQLEngine/AETree/Statement/AEDropTable.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

AEDropTable::AEDropTable(const Support::orvex_wstring& catalogName, const Support::orvex_wstring& schemaName,
                         const Support::orvex_wstring& tableName)
    : m_catalogName(catalogName), m_schemaName(schemaName), m_tableName(tableName) {}

AEDropTable::~AEDropTable() = default;

void AEDropTable::Accept(AENodeVisitor& visitor) {
    visitor.VisitDropTable(this);
}

// A leaf statement: nothing in it can point back into the original, so no clone check runs.
AEDropTable* AEDropTable::Clone() const {
    return new AEDropTable(m_catalogName, m_schemaName, m_tableName);
}

AENodeType AEDropTable::GetNodeType() const {
    return AE_NT_DROP_TABLE;
}

Support::orvex_wstring AEDropTable::GetLogString() const {
    return Support::orvex_wstring(u"AEDropTable");
}

const AEDropTable* AEDropTable::GetAsDropTable() const {
    return this;
}

AEDropTable* AEDropTable::GetAsDropTable() {
    return this;
}

}  // namespace Orvex::SQLEngine
