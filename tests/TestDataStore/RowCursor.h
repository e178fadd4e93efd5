// RowCursor: a row position that moves in every fetch direction over a known number of rows.
#pragma once

#include <cstdint>

namespace Orvex::TestDataStore {

class RowCursor {
public:
    // Answers whether the cursor stands on a row afterwards; an unknown direction does not move it.
    bool Move(int64_t in_rowCount, uint32_t in_direction, int64_t in_offset);
    void Reset() { m_position = -1; }
    // -1 before the first row, the row count after the last.
    int64_t GetPosition() const { return m_position; }

private:
    int64_t m_position = -1;
};

}  // namespace Orvex::TestDataStore
