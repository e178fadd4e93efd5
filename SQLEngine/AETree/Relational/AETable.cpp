#include "SQLEngine/AETree/Relational/AETable.h"

#include <new>
#include <string>
#include <utility>

#include "DSI/BadColumnException.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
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

template <class ColumnAt>
void AETable::ColumnHolders::Fill(uint16_t count, ColumnAt columnAt) {
    if (count > kInlineCount) {
        m_wide.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            m_wide.emplace_back(columnAt(i));
        }
        m_holders = m_wide.data();
        m_count = count;
        return;
    }
    // Counted as they are made, so that a throwing columnAt leaves only made holders to destroy.
    for (uint16_t i = 0; i < count; ++i) {
        new (m_inline + i * sizeof(AEColumnHolder)) AEColumnHolder(columnAt(i));
        m_count = static_cast<uint16_t>(i + 1);
    }
    m_holders = std::launder(reinterpret_cast<AEColumnHolder*>(m_inline));
}

AETable::ColumnHolders::~ColumnHolders() {
    if (m_wide.empty()) {
        AEColumnHolder* holders = std::launder(reinterpret_cast<AEColumnHolder*>(m_inline));
        for (uint16_t i = m_count; i-- > 0;) {
            holders[i].~AEColumnHolder();
        }
    }
}

// The copy reads the same table, so the original's holders already point where a rebuild would: taking
// them as they stand spares a round of calls on the table per column.
AETable::AETable(const AETable& other)
    : AETerminalExprT<AENamedRelationalExpr>(other), m_table(other.m_table) {
    const ColumnHolders& source = other.m_columns;
    m_columns.Fill(source.GetCount(), [&source](uint16_t i) { return source[i].GetColumn(); });
    ReapplyColumnNames();
}

AETable::~AETable() = default;

void AETable::BuildColumns() {
    if (!m_table) {
        ThrowSEInvalidArgument(kAETableUnit, __LINE__);
    }
    DSI::IColumns* columns = RequireColumns(m_table.Get());
    m_columns.Fill(columns->GetColumnCount(), [columns](uint16_t i) { return columns->GetColumn(i); });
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

bool AETable::ReadsSameTableAs(const AETable& other) const {
    using NamePart = void (DSIExtResultSet::*)(orvex_wstring&);
    for (NamePart part : {&DSIExtResultSet::GetTableName, &DSIExtResultSet::GetSchemaName,
                          &DSIExtResultSet::GetCatalogName}) {
        orvex_wstring mine;
        orvex_wstring theirs;
        (m_table.Get()->*part)(mine);
        (other.m_table.Get()->*part)(theirs);
        if (mine != theirs) {
            return false;
        }
    }
    return true;
}

bool AETable::IsReadIn(AENode* tree) const {
    for (AETreeWalker walker(tree); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_TABLE &&
            ReadsSameTableAs(*node->GetAsRelationalExpr()->GetAsTable())) {
            return true;
        }
    }
    return false;
}

const AETable* AETable::GetAsTable() const {
    return this;
}

AETable* AETable::GetAsTable() {
    return this;
}

uint16_t AETable::GetColumnCount() {
    return m_columns.GetCount();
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

// The table's own column sets answer an index past the end so, and so does the node.
DSI::IColumn* AETable::GetSourceColumn(uint16_t index) {
    if (index >= m_columns.GetCount()) {
        throw DSI::BadColumnException(u"InvalidColumnNum", {orvex_wstring(std::to_string(index))});
    }
    return &m_columns[index];
}

void AETable::SetTable(Support::SharedPtr<DSIExtResultSet> table) {
    if (!table) {
        ThrowSEInvalidArgument(kAETableUnit, __LINE__);
    }
    DSI::IColumns* columns = RequireColumns(table.Get());
    const uint16_t count = m_columns.GetCount();
    if (columns->GetColumnCount() != count) {
        ThrowSEInvalidArgument(kAETableUnit, __LINE__);
    }
    m_table = std::move(table);
    for (uint16_t i = 0; i < count; ++i) {
        m_columns[i].SetColumn(columns->GetColumn(i));
    }
}

}  // namespace Orvex::SQLEngine
