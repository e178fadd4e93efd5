#include "EngineTestStore/EngineStoredTable.h"

#include <algorithm>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIException.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::EngineTestStore {

namespace {

// A table keeps up to 4 MiB of rows in memory, and no more than a quarter of the budget, before blocks
// go to its swap file: a source of rows that held the whole budget would leave the engine's sorts,
// caches and indexes over it no room to start in.
constexpr uint64_t kStoredTableBlockBytes = 65536;
constexpr uint64_t kStoredTableResidentBlocks = 64;
constexpr uint64_t kStoredTableBudgetShare = 4;
// What the budget accounts for one block.
constexpr uint64_t kStoredTableBlockCost = kStoredTableBlockBytes + 48;
// A table appends through one block while a cursor reads another.
constexpr uint64_t kStoredTableFewestResidentBlocks = 2;
constexpr uint8_t kStoredTableBytesPerCharacter = 2;

uint64_t StoredTableResidentBlocks(DSI::MemoryManager& budget) {
    const uint64_t share = budget.GetLimit() / kStoredTableBudgetShare / kStoredTableBlockCost;
    return budget.GetResidentBlockLimit(
        std::clamp(share, kStoredTableFewestResidentBlocks, kStoredTableResidentBlocks));
}

Support::AutoPtr<DSI::DSIResultSetColumns> CopyStoredColumns(const Support::orvex_wstring& table,
                                                             DSI::IColumns& columns) {
    Support::AutoPtr<DSI::DSIResultSetColumns> copy(new DSI::DSIResultSetColumns());
    const uint16_t count = columns.GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        DSI::IColumn* column = columns.GetColumn(i);
        Support::AutoPtr<DSI::DSIColumnMetadata> record(
            new DSI::DSIColumnMetadata(*column->GetColumnMetadata()));
        record->m_tableName = table;
        record->m_updatable = 1;
        copy->AddColumn(Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(
            Support::AutoPtr<Support::SqlTypeMetadata>(new Support::SqlTypeMetadata(*column->GetMetadata())),
            std::move(record))));
    }
    return copy;
}

}  // namespace

EngineStoredTable::EngineStoredTable(const Support::orvex_wstring& name, DSI::IColumns& columns)
    : m_name(name), m_columns(CopyStoredColumns(name, columns)), m_indexes(false) {
    const uint16_t count = m_columns->GetColumnCount();
    m_nullCells.reserve(count);
    m_textFits.resize(count);
    for (uint16_t i = 0; i < count; ++i) {
        Support::SqlTypeMetadata* type = m_columns->GetColumn(i)->GetMetadata();
        m_nullCells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(type));
        m_nullCells.back()->SetNull(true);
        if ((type->IsCharacter() || type->IsWideCharacter()) && !type->IsLong()) {
            m_textFits[i].reset(new EngineTextFit(type->GetEncoding()));
        }
    }
    Support::AutoPtr<DSI::ISwapAssistant> assistant(
        new SQLEngine::ETMSSwapAssistant(StoredTableResidentBlocks(*DSI::MemoryManager::GetInstance())));
    m_rows.reset(new DSI::TemporaryTable(
        Support::AutoPtr<DSI::TemporaryTableInfo>(new DSI::TemporaryTableInfo(m_columns.get())),
        DSI::TemporaryTable::GetMaxInRowLength(), kStoredTableBytesPerCharacter, kStoredTableBlockBytes, 1,
        std::move(assistant)));
}

EngineStoredTable::~EngineStoredTable() {
    // The rows go before the columns that describe them.
    m_rows.reset();
}

uint64_t EngineStoredTable::AppendRow() {
    m_rows->AppendRow(true);
    m_deleted.push_back(false);
    ++m_version;
    m_placedRow = m_deleted.size() - 1;
    return m_placedRow;
}

void EngineStoredTable::DeleteRow(uint64_t row) {
    if (!IsLive(row)) {
        throw DSI::DSIException(u"CannotAccessDataWithCursor");
    }
    m_deleted[row] = true;
    ++m_deletedCount;
    ++m_version;
}

void EngineStoredTable::Place(uint64_t row) {
    if (!IsLive(row)) {
        throw DSI::DSIException(u"CannotAccessDataWithCursor");
    }
    if (m_placedRow != row) {
        m_rows->Move(DSI::FETCH_ABSOLUTE, static_cast<int64_t>(row));
        m_placedRow = row;
    }
}

bool EngineStoredTable::WriteCell(uint64_t row, uint16_t column, Support::SqlData* value, int64_t offset) {
    Place(row);
    ++m_version;
    if (value == nullptr) {
        value = column < m_nullCells.size() ? m_nullCells[column].get() : nullptr;
        offset = 0;
    } else if (offset == 0 && column < m_textFits.size() && m_textFits[column] && !value->IsNull()) {
        bool isCut = false;
        value->SetLength(m_textFits[column]->GetKeptLength(
            value->GetBuffer(), value->GetLength(), m_columns->GetColumn(column)->GetColumnSize(), isCut));
        return m_rows->WriteData(column, value, 0) || isCut;
    }
    return m_rows->WriteData(column, value, static_cast<uint64_t>(offset));
}

bool EngineStoredTable::ReadCell(uint64_t row, uint16_t column, Support::SqlData* io_value, int64_t offset,
                                 int64_t maxSize) {
    Place(row);
    // The storage marks NULL cells only, so a cell that held NULL before would stay NULL.
    io_value->SetNull(false);
    return m_rows->RetrieveData(column, io_value, offset, maxSize);
}

}  // namespace Orvex::EngineTestStore
