// RowBlock: one block of rows of a row-block store, and the cell reads and writes on its current row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "DSI/TemporaryTable/CellLayout.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

struct RowLayout;

// Only the MemoryManager makes and destroys blocks, so that the budget always knows about them. The
// execution tree's sorter reads and writes the fields directly.
class RowBlock {
public:
    // The buffer is not zeroed: rows are zeroed as they are added.
    RowBlock(uint64_t in_index, RowLayout* in_layout);
    ~RowBlock();

    RowBlock(const RowBlock&) = delete;
    RowBlock& operator=(const RowBlock&) = delete;

    // Makes the block empty and gives it another index.
    void Reset(uint64_t in_index);

    // Adds the row after the block's last one (or any row to an empty block), zero-filled so that every
    // cell reads as NULL, and makes it current. False when the block is full or the row does not follow.
    bool AddRow(uint64_t in_row);
    // False when the block does not hold the row.
    bool SeekRow(uint64_t in_row) {
        if (in_row < m_firstRow || in_row - m_firstRow >= m_rowCount) {
            return false;
        }
        std::memcpy(&m_currentRowOffset, m_buffer.get() + (in_row - m_firstRow) * sizeof(uint64_t),
                    sizeof(m_currentRowOffset));
        return true;
    }
    // Takes the rows of a block just read from the swap file: false unless the bytes past the offset
    // table form whole rows.
    bool LoadFromBytes(uint64_t in_index, uint64_t in_byteCount);
    bool IsFull() const;
    // Offset table plus the rows held.
    uint64_t GetUsedBytes() const;

    // Cell operations on the current row. Throw DSIException "SwapInvalidColumnNum" for a column the
    // layout lacks and "SwapInvalidOffset" for an offset that is negative or not inside the cell.
    void CheckCell(uint16_t in_column, int64_t in_offset) const;
    // NULL sets the value's null flag and nothing else; a value never clears it. A variable cell
    // delivers its bytes from the offset, at most in_maxSize (-1: all); true when bytes remain. An
    // offset past the stored length throws "SwapInvalidOffset". A fixed cell ignores offset and size.
    bool ReadCell(uint16_t in_column, Support::SqlData* io_value, int64_t in_offset, int64_t in_maxSize);
    // A fixed cell of the current row as ReadCell reads it, for a caller that has checked the column:
    // a join reads one for every pair of rows it tries.
    void ReadFixedCell(const CellLayout& in_layout, Support::SqlData* io_value) {
        const uint8_t* cell = GetCurrentRow() + in_layout.m_offset;
        if (cell[0] == CellLayout::NULL_FLAG) {
            io_value->SetNull(true);
            return;
        }
        // A value structure never grows past its cell; taking the smaller size keeps a mismatched
        // cell from writing past the value.
        const uint32_t count = std::min(in_layout.m_size - CellLayout::FIXED_HEADER, io_value->GetLength());
        const uint8_t* data = cell + CellLayout::FIXED_HEADER;
        // Copies of the common sizes are inlined.
        switch (count) {
        case sizeof(uint32_t):
            std::memcpy(io_value->GetBuffer(), data, sizeof(uint32_t));
            break;
        case sizeof(uint64_t):
            std::memcpy(io_value->GetBuffer(), data, sizeof(uint64_t));
            break;
        default:
            std::memcpy(io_value->GetBuffer(), data, count);
            break;
        }
    }
    // Null data stores NULL. A variable cell takes the bytes at the offset, cut to its capacity (true
    // when cut); an offset past the capacity throws "SwapInvalidOffset". A fixed cell takes at most its
    // data size and ignores the offset.
    bool WriteCellData(uint16_t in_column, const void* in_data, uint32_t in_length, int64_t in_offset);
    bool WriteCell(uint16_t in_column, Support::SqlData* in_value, int64_t in_offset);

    // Address of the first byte of a cell of the current row; the execution tree's comparators read
    // cells in place.
    uint8_t* GetCurrentRow() { return m_buffer.get() + m_currentRowOffset; }
    uint8_t* GetBuffer() { return m_buffer.get(); }

    uint64_t m_index;
    // Of the row that cell operations address.
    uint64_t m_currentRowOffset = 0;
    uint64_t m_rowCount = 0;
    uint64_t m_firstRow = 0;
    RowLayout* m_layout;

private:
    Support::AutoPtr<uint8_t[]> m_buffer;
};

}  // namespace Orvex::DSI
