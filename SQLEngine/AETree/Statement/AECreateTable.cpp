#include "SQLEngine/AETree/Statement/AECreateTable.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"

namespace Orvex::SQLEngine {

AECreateTable::AECreateTable(Support::SharedPtr<TableSpecification> specification)
    : m_specification(std::move(specification)) {}

AECreateTable::~AECreateTable() = default;

void AECreateTable::Accept(AENodeVisitor& visitor) {
    visitor.VisitCreateTable(this);
}

// A leaf statement: nothing in it can point back into the original, so no clone check runs.
AECreateTable* AECreateTable::Clone() const {
    return new AECreateTable(m_specification);
}

AENodeType AECreateTable::GetNodeType() const {
    return AE_NT_CREATE_TABLE;
}

Support::orvex_wstring AECreateTable::GetLogString() const {
    return Support::orvex_wstring(u"AECreateTable");
}

const AECreateTable* AECreateTable::GetAsCreateTable() const {
    return this;
}

AECreateTable* AECreateTable::GetAsCreateTable() {
    return this;
}

}  // namespace Orvex::SQLEngine
