#include "SQLEngine/AETree/Relational/AETable.h"

#include <utility>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAETableUnit = "AETree\\Relational\\AETable";

DSI::IColumns* RequireColumns(DSIExtResultSet* table) {
    DSI::IColumns* columns = table->GetSelectColumns();
    if (columns == nullptr) {
        ThrowAEInvalidAet(kAETableUnit, __LINE__);
    }
    return columns;
}

void AETableAppendPart(orvex_wstring& text, const orvex_wstring& part) {
    if (part.GetLength() > 0) {
        text += part;
        text += orvex_wstring(u".");
    }
}

}  // namespace

AETable::AETable(Support::SharedPtr<DSIExtResultSet> table) : m_table(std::move(table)) {
    BuildColumns();
}

AETable::AETable(const AETable& other)
    : AETerminalExprT<AENamedRelationalExpr>(other), m_table(other.m_table) {
    BuildColumns();
    ReapplyColumnNames();
}

AETable::~AETable() = default;

void AETable::BuildColumns() {
    if (!m_table) {
        ThrowSEInvalidArgument(kAETableUnit, __LINE__);
    }
    Support::AutoPtr<DSI::DSIResultSetColumns> holders(new DSI::DSIResultSetColumns());
    DSI::IColumns* columns = RequireColumns(m_table.Get());
    const uint16_t count = columns->GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        holders->AddColumn(Support::AutoPtr<DSI::IColumn>(new AEColumnHolder(columns->GetColumn(i))));
    }
    m_columns = std::move(holders);
}

void AETable::Accept(AENodeVisitor& visitor) {
    visitor.VisitTable(this);
}

AETable* AETable::Clone() const {
    return new AETable(*this);
}

AENodeType AETable::GetNodeType() const {
    return AE_NT_TABLE;
}

orvex_wstring AETable::GetLogString() const {
    AETable* self = const_cast<AETable*>(this);
    orvex_wstring text(u"AETable: ");
    orvex_wstring part;
    self->GetCatalogName(part);
    AETableAppendPart(text, part);
    self->GetSchemaName(part);
    AETableAppendPart(text, part);
    self->GetTableName(part);
    text += part;
    return text;
}

bool AETable::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_TABLE) {
        return false;
    }
    AETable* self = const_cast<AETable*>(this);
    AETable* table = const_cast<AETable*>(other->GetAsRelationalExpr()->GetAsTable());
    orvex_wstring mine;
    orvex_wstring theirs;
    self->GetTableName(mine);
    table->GetTableName(theirs);
    if (mine != theirs) {
        return false;
    }
    self->GetSchemaName(mine);
    table->GetSchemaName(theirs);
    if (mine != theirs) {
        return false;
    }
    self->GetCatalogName(mine);
    table->GetCatalogName(theirs);
    return mine == theirs;
}

const AETable* AETable::GetAsTable() const {
    return this;
}

AETable* AETable::GetAsTable() {
    return this;
}

uint16_t AETable::GetColumnCount() {
    return m_columns->GetColumnCount();
}

IIndexMetadataList* AETable::GetIndexMetadataList() {
    return m_table->GetIndexMetadataList();
}

void AETable::SetDataNeeded(uint16_t column, bool isNeeded) {
    m_table->SetDataNeeded(column, isNeeded);
}

void AETable::GetCatalogName(orvex_wstring& out_name) {
    if (GetCorrelationName().GetLength() > 0) {
        out_name = orvex_wstring(u"");
        return;
    }
    m_table->GetCatalogName(out_name);
}

void AETable::GetSchemaName(orvex_wstring& out_name) {
    if (GetCorrelationName().GetLength() > 0) {
        out_name = orvex_wstring(u"");
        return;
    }
    m_table->GetSchemaName(out_name);
}

void AETable::GetTableName(orvex_wstring& out_name) {
    if (GetCorrelationName().GetLength() > 0) {
        out_name = GetCorrelationName();
        return;
    }
    m_table->GetTableName(out_name);
}

DSI::IColumn* AETable::GetSourceColumn(uint16_t index) {
    return m_columns->GetColumn(index);
}

void AETable::SetTable(Support::SharedPtr<DSIExtResultSet> table) {
    if (!table) {
        ThrowSEInvalidArgument(kAETableUnit, __LINE__);
    }
    DSI::IColumns* columns = RequireColumns(table.Get());
    const uint16_t count = m_columns->GetColumnCount();
    if (columns->GetColumnCount() != count) {
        ThrowSEInvalidArgument(kAETableUnit, __LINE__);
    }
    m_table = std::move(table);
    for (uint16_t i = 0; i < count; ++i) {
        static_cast<AEColumnHolder*>(m_columns->GetColumn(i))->SetColumn(columns->GetColumn(i));
    }
}

}  // namespace Orvex::SQLEngine
