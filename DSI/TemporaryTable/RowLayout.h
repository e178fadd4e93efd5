// RowLayout: the fixed byte layout of the rows of a row-block store and of one of its blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/TemporaryTable/CellLayout.h"

namespace Orvex::DSI {

class IColumn;
class IColumns;

// A block starts with a table of 8-byte row offsets, one per row slot, followed by the rows in the
// order they were added; rows are reached only through the table, so a sorter permutes 8-byte
// entries and never moves row bytes.
struct RowLayout {
    // Cells for every column, then one for the bookmark column when given. Long character and binary
    // columns keep at most in_maxInRowLength bytes in the row. The requested block size is cut down to
    // whole rows, or raised to one row when it is smaller.
    RowLayout(IColumns& in_columns, IColumn* in_bookmarkColumn, uint16_t in_maxInRowLength,
              uint64_t in_requestedBlockBytes);

    // Header plus data bytes of a column's cell.
    static CellLayout MeasureCell(IColumn& in_column, uint16_t in_maxInRowLength);

    uint64_t m_blockBytes = 0;
    // A multiple of 8.
    uint64_t m_rowSize = 0;
    uint64_t m_rowsPerBlock = 0;
    // Size of the row-offset table: rows per block times 8.
    uint64_t m_tableBytes = 0;
    std::vector<CellLayout> m_cells;
};

}  // namespace Orvex::DSI
