#include "EngineTestStore/EngineTable.h"

#include <cstring>
#include <utility>

#include "DSI/DSIException.h"
#include "EngineTestStore/EngineStoredTable.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr uint16_t kEngineTableBookmarkSize = sizeof(uint64_t);

}  // namespace

EngineTable::EngineTable(std::shared_ptr<EngineStoredTable> table) : m_table(std::move(table)) {}

EngineTable::~EngineTable() = default;

void EngineTable::GetCatalogName(Support::orvex_wstring& out_name) {
    out_name = Support::orvex_wstring();
}

void EngineTable::GetSchemaName(Support::orvex_wstring& out_name) {
    out_name = Support::orvex_wstring();
}

void EngineTable::GetTableName(Support::orvex_wstring& out_name) {
    out_name = m_table->GetName();
}

DSI::IColumns* EngineTable::GetSelectColumns() {
    return &m_table->GetColumns();
}

int64_t EngineTable::GetRowCount() {
    return static_cast<int64_t>(m_table->GetLiveRowCount());
}

bool EngineTable::RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset, int64_t maxSize) {
    if (m_row < 0) {
        throw DSI::DSIException(u"CannotAccessDataWithCursor");
    }
    return m_table->ReadCell(static_cast<uint64_t>(m_row), column, io_data, offset, maxSize);
}

uint16_t EngineTable::GetBookmarkSize() {
    return kEngineTableBookmarkSize;
}

void EngineTable::GetBookmark(void* out_bookmark) {
    if (m_row < 0 || !m_table->IsLive(static_cast<uint64_t>(m_row))) {
        throw DSI::DSIException(u"CannotAccessDataWithCursor");
    }
    const uint64_t row = static_cast<uint64_t>(m_row);
    std::memcpy(out_bookmark, &row, sizeof(row));
}

bool EngineTable::GotoBookmark(const void* bookmark) {
    uint64_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    if (!m_table->IsLive(row)) {
        return false;
    }
    m_row = static_cast<int64_t>(row);
    return true;
}

void EngineTable::AppendRow() {
    m_row = static_cast<int64_t>(m_table->AppendRow());
}

void EngineTable::DeleteRow() {
    if (m_row < 0) {
        throw DSI::DSIException(u"CannotAccessDataWithCursor");
    }
    m_table->DeleteRow(static_cast<uint64_t>(m_row));
}

bool EngineTable::WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault) {
    if (m_row < 0) {
        throw DSI::DSIException(u"CannotAccessDataWithCursor");
    }
    return m_table->WriteCell(static_cast<uint64_t>(m_row), column, isDefault ? nullptr : data, offset);
}

void EngineTable::DoCloseCursor() {
    m_row = -1;
}

bool EngineTable::MoveToBeforeFirstRow() {
    m_row = -1;
    return true;
}

bool EngineTable::MoveToNextRow() {
    const uint64_t count = m_table->GetRowCount();
    uint64_t row = static_cast<uint64_t>(m_row + 1);
    while (row < count && !m_table->IsLive(row)) {
        ++row;
    }
    if (row >= count) {
        // Past the end: reading there is refused.
        m_row = static_cast<int64_t>(count);
        return false;
    }
    m_row = static_cast<int64_t>(row);
    return true;
}

}  // namespace Orvex::EngineTestStore
