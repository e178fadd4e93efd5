// LongDataCacheColumns: the columns of a long-data cache (a copy of each long-data column of the owning
// table) and where each owning column lands among them.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

struct LongDataCacheColumns {
    static constexpr uint16_t NOT_CACHED = 0xFFFF;

    // The cache index of an owning column, NOT_CACHED for a column without long data.
    uint16_t GetCacheColumn(uint16_t in_column) const {
        return in_column < m_cacheIndexes.size() ? m_cacheIndexes[in_column] : NOT_CACHED;
    }

    Support::AutoPtr<DSIResultSetColumns> m_columns;
    // One per owning column.
    std::vector<uint16_t> m_cacheIndexes;
};

}  // namespace Orvex::DSI
