// EngineTable: one open of an engine-backed test store table, as the SQL engine reads and writes it: a
// forward cursor with bookmarks, appends, rewrites in place and deletes that keep the cursor placed.
#pragma once

#include <cstdint>
#include <memory>

#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"

namespace Orvex::EngineTestStore {

class EngineStoredTable;

// The table has no column defaults: DEFAULT writes NULL. Each open has its own cursor over the shared
// rows, so a statement may read the table it writes.
class EngineTable : public SQLEngine::DSIExtSimpleResultSet {
public:
    // nullAsEmpty is the engine's NULL-as-empty rule, which the table's index seeks follow.
    explicit EngineTable(std::shared_ptr<EngineStoredTable> table, bool nullAsEmpty = false);
    ~EngineTable() override;

    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;
    DSI::IColumns* GetSelectColumns() override;
    // Every execution opens its tables here, so a statement prepared before its table was dropped
    // fails at execute, a query as much as an INSERT, rather than at its first fetch.
    void SetCursorType(uint32_t cursorType) override;
    // A finished row whose key a unique index already holds is refused with 23000.
    void OnFinishRowUpdate() override;
    // The live rows.
    bool HasRowCount() override { return true; }
    int64_t GetRowCount() override;
    // The cursor must stand on a live row: DSIException "CannotAccessDataWithCursor" otherwise.
    bool RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;

    // Eight bytes: the row's number, which no later delete or append changes.
    uint16_t GetBookmarkSize() override;
    void GetBookmark(void* out_bookmark) override;
    // False for a deleted or unknown row, and the cursor stays where it was.
    bool GotoBookmark(const void* bookmark) override;

    // The new row becomes current; its cells are NULL until written.
    void AppendRow() override;
    // The current row goes; the cursor stays on its place, so the next move reaches the row after it.
    void DeleteRow() override;
    bool WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault) override;

    // Key columns are found by name (42S22 for an unknown one); the type name sets the planning
    // answers (see EngineIndexMetadata).
    void CreateIndex(const Support::orvex_wstring& indexName, const SQLEngine::DSIExtIndexColumnList& columns,
                     const Support::orvex_wstring& secondName, bool isUnique) override;
    void DropIndex(SQLEngine::IIndexMetadata* index) override;
    SQLEngine::IIndexMetadataList* GetIndexMetadataList() override;
    // The entry must be one of this table's; wanting bookmarks of an index without them throws HY000.
    Support::AutoPtr<SQLEngine::DSIExtIndex> OpenIndex(SQLEngine::IIndexMetadata* index, bool preferred,
                                                       bool wantsBookmarks) override;

protected:
    void DoCloseCursor() override;
    bool MoveToBeforeFirstRow() override;
    bool MoveToNextRow() override;

private:
    // A table DROP TABLE took away since this open was made: 42S02, so that a prepared statement never
    // reads or writes rows no table holds any more.
    void CheckNotDropped() const;

    std::shared_ptr<EngineStoredTable> m_table;
    bool m_nullAsEmpty;
    // The stored row the cursor stands on; -1 before the first.
    int64_t m_row = -1;
};

}  // namespace Orvex::EngineTestStore
