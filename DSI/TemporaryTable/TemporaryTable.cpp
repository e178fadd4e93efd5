#include "DSI/TemporaryTable/TemporaryTable.h"

#include <cstdint>
#include <utility>

#include "DSI/DSIException.h"
#include "DSI/IColumns.h"
#include "DSI/TemporaryTable/ISwapAssistant.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockStore.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "DSI/ThrowInvalidArgument.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

namespace {

constexpr uint16_t kMaxInRowLength = 256;

DSIException NoCurrentRow() {
    return DSIException(u"CannotAccessDataWithCursor");
}

DSIException BadDirection(uint32_t in_direction) {
    return DSIException(u"TempTableTraverseDirNotSupported",
                        {Support::NumberConverter::ConvertUInt64ToWString(in_direction)});
}

}  // namespace

TemporaryTable::TemporaryTable(Support::AutoPtr<TemporaryTableInfo> in_info, uint16_t in_maxInRowLength,
                               uint8_t in_codeUnitWidth, uint64_t in_blockBytes,
                               uint64_t in_initialBlockCount,
                               Support::AutoPtr<ISwapAssistant> in_swapAssistant)
    : m_info(std::move(in_info)),
      m_store(new RowBlockStore(in_blockBytes, *m_info->GetColumns(), m_info->m_bookmarkColumn.get(),
                                in_maxInRowLength, in_initialBlockCount, std::move(in_swapAssistant))),
      m_columnCount(m_info->GetColumns()->GetColumnCount()),
      m_maxInRowLength(in_maxInRowLength),
      m_codeUnitWidth(in_codeUnitWidth) {
    // A sort that moves the rows into another store keeps the layout, so the cells stay where they are.
    m_fixedCells.reserve(m_columnCount);
    for (uint16_t column = 0; column < m_columnCount; ++column) {
        CellLayout cell = m_store->GetLayout().m_cells[column];
        cell.m_isVariable = cell.m_isVariable || m_info->IsLongDataColumn(column);
        m_fixedCells.push_back(cell);
    }
}

TemporaryTable::~TemporaryTable() {
    // The rows go before the description of their columns.
    m_store.reset();
}

uint16_t TemporaryTable::GetMaxInRowLength() {
    return kMaxInRowLength;
}

void TemporaryTable::CloseCursor() {
    m_currentBlock = nullptr;
    m_currentRow = 0;
    // Row numbers start again at 0, so a row number no longer says whose long data was stored.
    m_lastLongDataRow = -1;
    m_store->Clear();
    m_store->ReleaseSurplusBlocks();
}

void TemporaryTable::SetDataNeeded(uint16_t /*in_column*/, bool /*in_isNeeded*/) {}

bool TemporaryTable::GetDataNeeded(uint16_t /*in_column*/) {
    return true;
}

void TemporaryTable::CheckCell(uint16_t in_column) const {
    if (m_currentBlock == nullptr) {
        throw NoCurrentRow();
    }
    if (in_column >= m_columnCount) {
        ThrowInvalidArgument(__FILE__, __LINE__);
    }
}

bool TemporaryTable::RetrieveData(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                                  int64_t in_maxSize) {
    CheckCell(in_column);
    const CellLayout& fixed = m_fixedCells[in_column];
    if (!fixed.m_isVariable) {
        m_currentBlock->ReadFixedCell(fixed, io_value);
        return false;
    }
    return RetrieveVariableCell(in_column, io_value, in_offset, in_maxSize);
}

bool TemporaryTable::RetrieveVariableCell(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                                          int64_t in_maxSize) {
    if (!m_info->IsLongDataColumn(in_column)) {
        return m_currentBlock->ReadCell(in_column, io_value, in_offset, in_maxSize);
    }
    if (in_offset < m_maxInRowLength) {
        if (m_currentBlock->ReadCell(in_column, io_value, in_offset, in_maxSize)) {
            return true;
        }
        if (io_value->IsNull() || in_offset + int64_t{io_value->GetLength()} < m_maxInRowLength) {
            return false;
        }
    }
    return RetrieveBeyondRow(in_column, io_value, in_offset, in_maxSize);
}

bool TemporaryTable::RetrieveByBookmark(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                                        int64_t in_maxSize, bool& out_isKept) {
    LongDataCacheTable* cache = m_info->m_longDataCache.get();
    if (cache == nullptr) {
        out_isKept = true;
        return RetrieveLongData(in_column, io_value, in_offset, in_maxSize);
    }
    Support::SqlData* bookmark = m_info->m_bookmarkValue.get();
    out_isKept = !bookmark->IsNull() && bookmark->GetLength() >= cache->GetBookmarkSize();
    if (!out_isKept) {
        return false;
    }
    cache->GotoBookmark(bookmark->GetBuffer());
    return cache->RetrieveData(in_column, io_value, in_offset, in_maxSize);
}

bool TemporaryTable::RetrieveBeyondRow(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset,
                                       int64_t in_maxSize) {
    Support::SqlData* bookmark = m_info->m_bookmarkValue.get();
    if (bookmark != nullptr) {
        bookmark->SetNull(false);
        m_currentBlock->ReadCell(m_info->m_bookmarkColumnIndex, bookmark, 0, m_info->m_bookmarkLength);
        bool isKept = false;
        const bool more = RetrieveByBookmark(in_column, io_value, in_offset, in_maxSize, isKept);
        if (isKept) {
            return more;
        }
    }
    // Nothing beyond the row was kept (no bookmark, or none stored for this row): the in-row bytes are
    // the value. Reporting NULL would lose a value that exists.
    if (in_offset < m_maxInRowLength) {
        return false;
    }
    return m_currentBlock->ReadCell(in_column, io_value, in_offset, in_maxSize);
}

bool TemporaryTable::MarkCell(uint16_t /*in_column*/) {
    return false;
}

int32_t TemporaryTable::GetResultType() {
    return RESULT_TYPE_ROW_SET;
}

bool TemporaryTable::HasRowCount() {
    return true;
}

int64_t TemporaryTable::GetRowCount() {
    return static_cast<int64_t>(m_store->GetRowCount());
}

IColumns* TemporaryTable::GetSelectColumns() {
    return m_info->GetColumns();
}

void TemporaryTable::SetCursorType(uint32_t /*in_cursorType*/) {}

void TemporaryTable::SetFetchRowsetSize(uint64_t /*in_rowsetSize*/) {}

bool TemporaryTable::MoveTo(uint64_t in_row) {
    m_currentRow = in_row;
    m_store->MoveToRow(m_currentBlock, in_row);
    return true;
}

bool TemporaryTable::MoveFirst() {
    m_currentRow = 0;
    if (m_store->GetRowCount() == 0) {
        m_currentBlock = nullptr;
        return false;
    }
    return MoveTo(0);
}

bool TemporaryTable::MoveLast() {
    const uint64_t rows = m_store->GetRowCount();
    if (rows == 0) {
        m_currentRow = 0;
        m_currentBlock = nullptr;
        return false;
    }
    return MoveTo(rows - 1);
}

// Taken step by step the cursor stops on the last row when it runs out; the jump lands in the same
// place without visiting the rows between.
bool TemporaryTable::MoveForward(int64_t in_count) {
    if (in_count < 0) {
        throw BadDirection(FETCH_NEXT);
    }
    if (in_count == 0) {
        return true;
    }
    const uint64_t rows = m_store->GetRowCount();
    uint64_t steps = static_cast<uint64_t>(in_count);
    uint64_t row = m_currentRow;
    if (m_currentBlock == nullptr) {
        if (rows == 0) {
            return false;
        }
        row = 0;
        --steps;
    } else if (row + 1 >= rows) {
        return false;
    }
    if (steps > rows - 1 - row) {
        MoveTo(rows - 1);
        return false;
    }
    return MoveTo(row + steps);
}

bool TemporaryTable::MoveBackward(int64_t in_count) {
    if (in_count < 0) {
        throw BadDirection(FETCH_PRIOR);
    }
    if (in_count == 0) {
        return true;
    }
    if (m_currentBlock == nullptr || m_currentRow == 0) {
        return false;
    }
    const uint64_t steps = static_cast<uint64_t>(in_count);
    if (steps > m_currentRow) {
        MoveTo(0);
        return false;
    }
    return MoveTo(m_currentRow - steps);
}

bool TemporaryTable::Move(uint32_t in_direction, int64_t in_offset) {
    // The step a rescanned table takes for every row of an outer input, taken here without the
    // general count.
    if (in_direction == FETCH_NEXT && m_currentBlock != nullptr &&
        m_currentRow + 1 < m_store->GetRowCount()) {
        return MoveTo(m_currentRow + 1);
    }
    return MoveInDirection(in_direction, in_offset);
}

bool TemporaryTable::MoveInDirection(uint32_t in_direction, int64_t in_offset) {
    switch (in_direction) {
    case FETCH_FIRST:
        return MoveFirst();
    case FETCH_LAST:
        return MoveLast();
    case FETCH_NEXT:
        return MoveForward(1);
    case FETCH_PRIOR:
        return MoveBackward(1);
    case FETCH_ABSOLUTE:
        if (in_offset < 0) {
            throw BadDirection(in_direction);
        }
        if (static_cast<uint64_t>(in_offset) < m_store->GetRowCount()) {
            return MoveTo(static_cast<uint64_t>(in_offset));
        }
        MoveLast();
        return MoveForward(1);
    case FETCH_RELATIVE:
        if (in_offset < 0) {
            return MoveBackward(in_offset == INT64_MIN ? INT64_MAX : -in_offset);
        }
        return MoveForward(in_offset);
    default:
        throw BadDirection(in_direction);
    }
}

void TemporaryTable::AppendRow(bool in_makeCurrent) {
    RowBlock* block = m_store->AppendRow();
    if (in_makeCurrent) {
        m_currentBlock = block;
        m_currentRow = m_store->GetRowCount();
    }
    if (LongDataCacheTable* cache = m_info->m_longDataCache.get()) {
        cache->AppendRow(in_makeCurrent);
    }
}

bool TemporaryTable::WriteData(uint16_t in_column, Support::SqlData* in_value, uint64_t in_offset) {
    CheckCell(in_column);
    // An offset beyond the signed range is refused by the cell as a negative one.
    const int64_t offset = static_cast<int64_t>(in_offset);
    if (!m_info->IsLongDataColumn(in_column) || in_value->IsNull()) {
        return m_currentBlock->WriteCell(in_column, in_value, offset);
    }
    bool isCut = false;
    if (in_offset < m_maxInRowLength) {
        isCut = m_currentBlock->WriteCell(in_column, in_value, offset);
    }
    WriteLongData(in_column, in_column, in_value, in_offset);
    // Without a bookmark nothing keeps the rest of the value, so a cut stays a cut.
    return m_info->m_bookmarkValue == nullptr && isCut;
}

bool TemporaryTable::RetrieveLongData(uint16_t /*in_column*/, Support::SqlData* /*io_value*/,
                                      int64_t /*in_offset*/, int64_t /*in_maxSize*/) {
    return false;
}

void TemporaryTable::WriteLongData(uint16_t /*in_column*/, uint16_t /*in_sourceColumn*/,
                                   Support::SqlData* /*in_value*/, uint64_t /*in_offset*/) {}

}  // namespace Orvex::DSI
