#include "SQLEngine/AETree/Relational/AEDummyTable.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

void AEDummyTable::Accept(AENodeVisitor& visitor) {
    visitor.VisitDummyTable(this);
}

AEDummyTable* AEDummyTable::Clone() const {
    return new AEDummyTable(*this);
}

AENodeType AEDummyTable::GetNodeType() const {
    return AE_NT_DUMMY_TABLE;
}

Support::orvex_wstring AEDummyTable::GetLogString() const {
    return Support::orvex_wstring(u"AEDummyTable");
}

const AEDummyTable* AEDummyTable::GetAsDummyTable() const {
    return this;
}

AEDummyTable* AEDummyTable::GetAsDummyTable() {
    return this;
}

uint16_t AEDummyTable::GetColumnCount() {
    return 0;
}

void AEDummyTable::SetDataNeeded(uint16_t, bool) {}

void AEDummyTable::GetCatalogName(Support::orvex_wstring& out_name) {
    out_name.Clear();
}

void AEDummyTable::GetSchemaName(Support::orvex_wstring& out_name) {
    out_name.Clear();
}

void AEDummyTable::GetTableName(Support::orvex_wstring& out_name) {
    out_name.Clear();
}

DSI::IColumn* AEDummyTable::GetSourceColumn(uint16_t) {
    return nullptr;
}

}  // namespace Orvex::SQLEngine
