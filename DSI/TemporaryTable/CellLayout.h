// CellLayout: where one column's cell lies in a row of a row-block store, and how big it is.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

// Every cell starts with a null flag byte (0 NULL, 1 value) and three reserved bytes. A fixed cell
// holds the value from byte 4; a variable cell holds the stored length (32-bit little-endian) at byte
// 4 and the value's bytes from byte 8.
struct CellLayout {
    static constexpr uint32_t FIXED_HEADER = 4;
    static constexpr uint32_t VARIABLE_HEADER = 8;
    static constexpr uint8_t NULL_FLAG = 0;

    // Within the row.
    uint64_t m_offset = 0;
    // Header plus data bytes, before rounding the cell up to 8 bytes.
    uint32_t m_size = 0;
    bool m_isVariable = false;
};

}  // namespace Orvex::DSI
