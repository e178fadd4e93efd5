// EngineStoredTable: one table of the engine-backed test store: its columns and its rows, kept in a
// budgeted temporary table that gives blocks up to its swap file, with the deleted rows marked.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "EngineTestStore/EngineTextFit.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::EngineTestStore {

// Rows keep their numbers for the table's life: a delete marks a row, so the numbers (the bookmarks)
// of the rows after it stay valid and a cursor on it stays placed. Every open of the table shares the
// one storage cursor, which each places on its own row before it reads or writes.
class EngineStoredTable {
public:
    // The columns are copied, named after the table. Throws DSIException "DSIMemAllocErr" when the
    // budget refuses the first block.
    EngineStoredTable(const Support::orvex_wstring& name, DSI::IColumns& columns);
    ~EngineStoredTable();

    EngineStoredTable(const EngineStoredTable&) = delete;
    EngineStoredTable& operator=(const EngineStoredTable&) = delete;

    const Support::orvex_wstring& GetName() const { return m_name; }
    DSI::DSIResultSetColumns& GetColumns() { return *m_columns; }
    // Rows ever appended, the deleted ones included.
    uint64_t GetRowCount() const { return m_deleted.size(); }
    uint64_t GetLiveRowCount() const { return m_deleted.size() - m_deletedCount; }
    bool IsLive(uint64_t row) const { return row < m_deleted.size() && !m_deleted[row]; }

    // A new row, every cell NULL; answers its number.
    uint64_t AppendRow();
    void DeleteRow(uint64_t row);
    // The cell of a live row. A null value writes NULL. True when the value was cut to fit. A
    // character value written whole keeps as many characters as its column's length, its own length
    // shortened to them; excess blanks are dropped without a cut.
    bool WriteCell(uint64_t row, uint16_t column, Support::SqlData* value, int64_t offset);
    bool ReadCell(uint64_t row, uint16_t column, Support::SqlData* io_value, int64_t offset, int64_t maxSize);

    // DROP TABLE took the table away; an open that a prepared statement still holds refuses its rows.
    void MarkDropped() { m_isDropped = true; }
    bool IsDropped() const { return m_isDropped; }

    // Grows with every append, write and delete, so that an index knows its entries are stale.
    uint64_t GetVersion() const { return m_version; }
    // The indexes CREATE INDEX made, which every open of the table lists.
    SQLEngine::DSIExtIndexMetadataList& GetIndexes() { return m_indexes; }
    // Rows a cursor of the table moved to, by scan or by bookmark: what reading through an index saves.
    uint64_t GetRowsRead() const { return m_rowsRead; }
    void CountRowRead() { ++m_rowsRead; }

private:
    void Place(uint64_t row);

    Support::orvex_wstring m_name;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    // Per character column that has a length; null for the others.
    std::vector<Support::AutoPtr<EngineTextFit>> m_textFits;
    // One NULL cell per column, for writes of NULL and of defaults.
    std::vector<Support::AutoPtr<Support::SqlData>> m_nullCells;
    // After the columns, which it describes its rows by.
    Support::AutoPtr<DSI::TemporaryTable> m_rows;
    std::vector<bool> m_deleted;
    uint64_t m_deletedCount = 0;
    // The row the storage cursor stands on; none at first.
    uint64_t m_placedRow = UINT64_MAX;
    uint64_t m_version = 0;
    uint64_t m_rowsRead = 0;
    bool m_isDropped = false;
    // Before the rows and columns go, since each index reads them.
    SQLEngine::DSIExtIndexMetadataList m_indexes;
};

}  // namespace Orvex::EngineTestStore
