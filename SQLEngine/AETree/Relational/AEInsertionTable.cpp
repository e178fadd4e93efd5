#include "SQLEngine/AETree/Relational/AEInsertionTable.h"

#include <utility>

#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::NumberConverter;

namespace {
constexpr const char* kInsertionTableUnit = "AETree\\Relational\\AEInsertionTable";
}  // namespace

AEInsertionTable::AEInsertionTable(Support::AutoPtr<DSI::IColumns> columns,
                                   Support::AutoPtr<AEValueList>& firstRow,
                                   std::vector<Support::AutoPtr<AEValueList>>& otherRows)
    : m_columns(std::move(columns)) {
    if (!m_columns || (!firstRow && !otherRows.empty())) {
        ThrowSEInvalidArgument(kInsertionTableUnit, __LINE__);
    }
    const uint16_t columnCount = m_columns->GetColumnCount();
    auto checkRow = [columnCount](const Support::AutoPtr<AEValueList>& row) {
        if (!row) {
            ThrowSEInvalidArgument(kInsertionTableUnit, __LINE__);
        }
        if (row->GetNumChildren() != columnCount) {
            // The message reads the values per row first, as the INSERT statement's own check words it.
            throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidNumberInsertValues),
                                      {NumberConverter::ConvertUInt64ToWString(row->GetNumChildren()),
                                       NumberConverter::ConvertUInt16ToWString(columnCount)});
        }
    };
    if (firstRow) {
        checkRow(firstRow);
    }
    for (const Support::AutoPtr<AEValueList>& row : otherRows) {
        checkRow(row);
    }
    // The caller's list becomes the node's: a statement's rows are gathered once, not twice.
    m_firstRow = std::move(firstRow);
    m_otherRows = std::move(otherRows);
    otherRows.clear();
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        RowAt(i)->SetParent(this);
    }
}

AEInsertionTable::AEInsertionTable(const AEInsertionTable& other) : AERelationalExpr(other) {
    // The copy describes its target columns itself: a view into the original's set would dangle once
    // the original is gone, and a clone is made to outlive it.
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    const uint16_t count = other.m_columns->GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        DSI::IColumn* column = other.m_columns->GetColumn(i);
        columns->AddColumn(Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(
            Support::AutoPtr<Support::SqlTypeMetadata>(new Support::SqlTypeMetadata(*column->GetMetadata())),
            Support::AutoPtr<DSI::DSIColumnMetadata>(
                new DSI::DSIColumnMetadata(*column->GetColumnMetadata())))));
    }
    m_columns = std::move(columns);
    if (other.m_firstRow) {
        m_firstRow = AECloneOperand<Support::AutoPtr<AEValueList>>(other.m_firstRow.get());
        m_firstRow->SetParent(this);
    }
    m_otherRows.reserve(other.m_otherRows.size());
    for (const Support::AutoPtr<AEValueList>& row : other.m_otherRows) {
        m_otherRows.push_back(AECloneOperand<Support::AutoPtr<AEValueList>>(row.get()));
        m_otherRows.back()->SetParent(this);
    }
}

// Rows go through the reaper, so that a statement of many thousand rows is torn down flat.
AEInsertionTable::~AEInsertionTable() {
    AEReleaseOperand(m_firstRow);
    for (Support::AutoPtr<AEValueList>& row : m_otherRows) {
        AEReleaseOperand(row);
    }
}

void AEInsertionTable::Accept(AENodeVisitor& visitor) {
    visitor.VisitInsertionTable(this);
}

AEInsertionTable* AEInsertionTable::Clone() const {
    return new AEInsertionTable(*this);
}

AENodeType AEInsertionTable::GetNodeType() const {
    return AE_NT_INSERTION_TABLE;
}

Support::orvex_wstring AEInsertionTable::GetLogString() const {
    return Support::orvex_wstring(u"AEInsertionTable");
}

uint64_t AEInsertionTable::GetNumChildren() const {
    return m_firstRow ? m_otherRows.size() + 1 : 0;
}

const AENode* AEInsertionTable::GetChild(uint64_t index) const {
    return RowAt(index);
}

AENode* AEInsertionTable::GetChild(uint64_t index) {
    return RowAt(index);
}

AEValueList* AEInsertionTable::RowAt(uint64_t index) const {
    if (index >= GetNumChildren()) {
        ThrowSEInvalidArgument(kInsertionTableUnit, __LINE__);
    }
    return index == 0 ? m_firstRow.get() : m_otherRows[index - 1].get();
}

uint16_t AEInsertionTable::GetColumnCount() {
    return m_columns->GetColumnCount();
}

DSI::IColumn* AEInsertionTable::GetColumn(uint16_t index) {
    return m_columns->GetColumn(index);
}

const AEInsertionTable* AEInsertionTable::GetAsInsertionTable() const {
    return this;
}

AEInsertionTable* AEInsertionTable::GetAsInsertionTable() {
    return this;
}

void AEInsertionTable::SetDataNeeded(uint16_t, bool) {}

}  // namespace Orvex::SQLEngine
