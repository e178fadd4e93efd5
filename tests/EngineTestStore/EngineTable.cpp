#include "EngineTestStore/EngineTable.h"

#include <cstring>
#include <utility>

#include "DSI/DSIException.h"
#include "DSI/IColumns.h"
#include "EngineTestStore/EngineConnection.h"
#include "EngineTestStore/EngineIndex.h"
#include "EngineTestStore/EngineIndexMetadata.h"
#include "EngineTestStore/EngineStoreError.h"
#include "EngineTestStore/EngineStoredTable.h"

namespace Orvex::EngineTestStore {

namespace {

constexpr uint16_t kEngineTableBookmarkSize = sizeof(uint64_t);

}  // namespace

EngineTable::EngineTable(std::shared_ptr<EngineStoredTable> table, bool nullAsEmpty)
    : m_table(std::move(table)), m_nullAsEmpty(nullAsEmpty) {}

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

void EngineTable::SetCursorType(uint32_t cursorType) {
    CheckNotDropped();
    SQLEngine::DSIExtSimpleResultSet::SetCursorType(cursorType);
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

void EngineTable::CheckNotDropped() const {
    if (m_table->IsDropped()) {
        ThrowEngineStoreError(EngineStoreErrorCode::TableDropped, "42S02",
                              u"Table " + m_table->GetName().GetAsWString() +
                                  u" was dropped after the statement was prepared; prepare it again.");
    }
}

bool EngineTable::GotoBookmark(const void* bookmark) {
    CheckNotDropped();
    uint64_t row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    if (!m_table->IsLive(row)) {
        return false;
    }
    m_row = static_cast<int64_t>(row);
    m_table->CountRowRead();
    return true;
}

void EngineTable::AppendRow() {
    CheckNotDropped();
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
    CheckNotDropped();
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
    m_table->CountRowRead();
    return true;
}

void EngineTable::CreateIndex(const Support::orvex_wstring& indexName,
                              const SQLEngine::DSIExtIndexColumnList& columns,
                              const Support::orvex_wstring& secondName, bool isUnique) {
    DSI::IColumns& tableColumns = m_table->GetColumns();
    std::vector<uint16_t> keyColumns;
    for (const Support::AutoPtr<SQLEngine::DSIExtIndexColumn>& column : columns) {
        const std::u16string name = EngineConnection::FoldName(column->ReadName());
        uint16_t found = 0;
        while (found < tableColumns.GetColumnCount() &&
               EngineConnection::FoldName(tableColumns.GetColumn(found)->ReadName()) != name) {
            ++found;
        }
        if (found == tableColumns.GetColumnCount()) {
            ThrowEngineStoreError(EngineStoreErrorCode::NoSuchColumn, "42S22",
                                  u"Column " + column->ReadName().GetAsWString() + u" does not exist.");
        }
        keyColumns.push_back(found);
    }
    Support::AutoPtr<EngineIndexMetadata> index(
        new EngineIndexMetadata(*m_table, indexName, std::move(keyColumns), secondName, isUnique));
    if (isUnique && index->HasRepeatedKey()) {
        ThrowEngineStoreError(
            EngineStoreErrorCode::DuplicateUniqueKey, "23000",
            u"Index " + indexName.GetAsWString() + u" cannot be unique: two rows hold one key.");
    }
    m_table->GetIndexes().AddIndex(Support::AutoPtr<SQLEngine::IIndexMetadata>(index.release()));
}

void EngineTable::OnFinishRowUpdate() {
    SQLEngine::DSIExtIndexMetadataList& indexes = m_table->GetIndexes();
    for (uint64_t position = 0; position < indexes.GetIndexCount(); ++position) {
        auto* index = static_cast<EngineIndexMetadata*>(indexes.GetIndex(position));
        if (index->IsUnique() && index->HasRepeatedKey()) {
            ThrowEngineStoreError(
                EngineStoreErrorCode::DuplicateUniqueKey, "23000",
                u"The row repeats a key of unique index " + index->GetName().GetAsWString() + u".");
        }
    }
}

void EngineTable::DropIndex(SQLEngine::IIndexMetadata* index) {
    m_table->GetIndexes().RemoveIndex(index->GetName());
}

SQLEngine::IIndexMetadataList* EngineTable::GetIndexMetadataList() {
    return &m_table->GetIndexes();
}

Support::AutoPtr<SQLEngine::DSIExtIndex> EngineTable::OpenIndex(SQLEngine::IIndexMetadata* index, bool,
                                                                bool wantsBookmarks) {
    CheckNotDropped();
    SQLEngine::DSIExtIndexMetadataList& indexes = m_table->GetIndexes();
    uint64_t position = 0;
    if (index == nullptr || !indexes.FindIndexPosition(index->GetName(), position) ||
        indexes.GetIndex(position) != index) {
        ThrowEngineStoreError(EngineStoreErrorCode::ForeignIndex, "HY000",
                              u"The index is not one of this table's.");
    }
    if (wantsBookmarks && !index->SupportsBookmarks()) {
        ThrowEngineStoreError(EngineStoreErrorCode::NoIndexBookmarks, "HY000",
                              u"Index " + index->GetName().GetAsWString() + u" keeps no bookmarks.");
    }
    return Support::AutoPtr<SQLEngine::DSIExtIndex>(
        new EngineIndex(m_table, static_cast<EngineIndexMetadata&>(*index), m_nullAsEmpty));
}

}  // namespace Orvex::EngineTestStore
