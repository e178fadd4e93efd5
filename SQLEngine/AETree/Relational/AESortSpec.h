// AESortSpec: one ORDER BY key: an output column of the sort's operand and its direction.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

struct AESortSpec {
    // 0-based among the operand's columns, hidden ones included.
    uint16_t m_columnNumber;
    bool m_isAscending;
};

}  // namespace Orvex::SQLEngine
