// ETKeyColumnInfo: one key column of a temporary table as the creator of a key set describes it.
#pragma once

#include <cstdint>

#include "DSI/DSICollation.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

struct ETKeyColumnInfo {
    // Of the column's cell within a row.
    uint64_t m_columnOffset = 0;
    // Required; not owned.
    Support::SqlTypeMetadata* m_type = nullptr;
    // Chooses the collator of a character column.
    DSI::DSICollation m_collation;
    bool m_isAscending = true;
};

}  // namespace Orvex::SQLEngine
