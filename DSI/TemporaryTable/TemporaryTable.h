// TemporaryTable: rows the execution tree materialises, appended once and written cell by cell, then
// read through IResult with cursor moves in any direction. Long values keep their first bytes in the
// row and the whole value in the long-data cache, reached through the bookmark column.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/TemporaryTable/CellLayout.h"
#include "DSI/TemporaryTable/ITemporaryTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

class ISwapAssistant;
class RowBlock;
class RowBlockStore;
class TemporaryTableInfo;

// One statement's execution uses a table from one thread at a time; nothing is locked here.
class TemporaryTable : public ITemporaryTable {
public:
    // The rows go to a row-block store over the info's columns and bookmark column. The code-unit
    // width is carried for derived tables; the layout takes each wide cell's width from its column.
    // Throws DSIException "DSIMemAllocErr" when the budget cannot give the store enough blocks to
    // start with.
    TemporaryTable(Support::AutoPtr<TemporaryTableInfo> in_info, uint16_t in_maxInRowLength,
                   uint8_t in_codeUnitWidth, uint64_t in_blockBytes, uint64_t in_initialBlockCount,
                   Support::AutoPtr<ISwapAssistant> in_swapAssistant);
    // Every block goes back to the budget and the swap file is removed.
    ~TemporaryTable() override;

    TemporaryTable(const TemporaryTable&) = delete;
    TemporaryTable& operator=(const TemporaryTable&) = delete;

    // Bytes of a long value kept in the row; every creator passes it.
    static uint16_t GetMaxInRowLength();

    // Empties the table; it keeps its initial blocks and starts again at row 0.
    void CloseCursor() override;
    void SetDataNeeded(uint16_t in_column, bool in_isNeeded) override;
    bool GetDataNeeded(uint16_t in_column) override;
    // Throws DSIException "CannotAccessDataWithCursor" without a current row, and
    // InvalidArgumentException for a column past the last.
    bool RetrieveData(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                      int64_t in_maxSize) override;
    bool MarkCell(uint16_t in_column) override;
    int32_t GetResultType() override;
    bool HasRowCount() override;
    int64_t GetRowCount() override;
    IColumns* GetSelectColumns() override;
    // Any cursor type is taken; every one moves the same way.
    void SetCursorType(uint32_t in_cursorType) override;
    void SetFetchRowsetSize(uint64_t in_rowsetSize) override;
    // Every direction but 5; a failed next, prior or absolute move leaves the cursor on the last row or
    // on row 0. Throws DSIException "TempTableTraverseDirNotSupported" for an unknown direction or a
    // negative absolute position.
    bool Move(uint32_t in_direction, int64_t in_offset) override;

    void AppendRow(bool in_makeCurrent) override;
    // Throws as RetrieveData does.
    bool WriteData(uint16_t in_column, Support::SqlData* in_value, uint64_t in_offset) override;
    // Nothing beyond the row without a long-data cache: false.
    bool RetrieveLongData(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                          int64_t in_maxSize) override;
    // Nothing here; derived tables store the value in their long-data cache.
    void WriteLongData(uint16_t in_column, uint16_t in_sourceColumn, Support::SqlData* in_value,
                       uint64_t in_offset) override;

    // One past the new row after AppendRow with makeCurrent, else the cursor's row.
    uint64_t GetCurrentRow() const { return m_currentRow; }

protected:
    TemporaryTableInfo& GetInfo() { return *m_info; }
    RowBlockStore& GetStore() { return *m_store; }
    RowBlock* GetCurrentBlock() { return m_currentBlock; }
    uint8_t GetCodeUnitWidth() const { return m_codeUnitWidth; }
    // For a derived table that moves its rows into another store (a sort). The cursor must be reset
    // around any change of store.
    Support::AutoPtr<RowBlockStore>& GetStoreHolder() { return m_store; }
    // Before the first row again; the rows stay.
    void ResetCursor() {
        m_currentBlock = nullptr;
        m_currentRow = 0;
    }

    // A long value's bytes from the offset, of the row whose bookmark the info's bookmark value holds,
    // through the long-data cache or the table's own RetrieveLongData. out_isKept is false when the
    // bookmark leads nowhere: the row's in-row bytes are then the whole value.
    bool RetrieveByBookmark(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                            int64_t in_maxSize, bool& out_isKept);

    // The last row whose long data a derived table stored, so that it is stored once; -1 for none.
    int64_t m_lastLongDataRow = -1;

private:
    void CheckCell(uint16_t in_column) const;
    // A column whose value is not a whole fixed cell of the row. Kept out of RetrieveData so that the
    // fixed cells' road needs no stack frame.
    [[gnu::noinline]] bool RetrieveVariableCell(uint16_t in_column, Support::SqlData* io_value,
                                                int64_t in_offset, int64_t in_maxSize);
    // The long column's value when its in-row bytes are not the whole of it.
    bool RetrieveBeyondRow(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                           int64_t in_maxSize);
    // Every move but the step to a next row that the current block holds; kept out of Move so that
    // the step needs no stack frame.
    [[gnu::noinline]] bool MoveInDirection(uint32_t in_direction, int64_t in_offset);
    bool MoveTo(uint64_t in_row);
    bool MoveFirst();
    bool MoveLast();
    bool MoveForward(int64_t in_count);
    bool MoveBackward(int64_t in_count);

    Support::AutoPtr<TemporaryTableInfo> m_info;
    Support::AutoPtr<RowBlockStore> m_store;
    RowBlock* m_currentBlock = nullptr;
    uint64_t m_currentRow = 0;
    // Per column its cell when the row holds the whole value in a fixed cell, read without asking the
    // layout and the long-data flags again; a variable cell (m_isVariable) for every other column.
    std::vector<CellLayout> m_fixedCells;
    // The row layout was made from the columns at construction, so their count is fixed with it.
    uint16_t m_columnCount;
    uint16_t m_maxInRowLength;
    uint8_t m_codeUnitWidth;
};

}  // namespace Orvex::DSI
