// PSLimits: the connection's SQL limits as the parser enforces them; a numeric limit of 0 means no
// limit everywhere except the identifier check.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

struct PSLimits {
    // Reserved words separated by commas.
    Support::orvex_wstring keywords{u""};
    // "Y" or "N"; no check reads it.
    Support::orvex_wstring maxRowSizeIncludesLong{u""};
    uint32_t maxBinaryLiteralLength = 0;
    uint32_t maxCharLiteralLength = 0;
    uint32_t maxIndexSize = 0;
    uint32_t maxRowSize = 0;
    uint32_t maxStatementLength = 0;
    uint16_t maxCatalogNameLength = 0;
    uint16_t maxColumnNameLength = 0;
    uint16_t maxColumnsInGroupBy = 0;
    // No check reads it.
    uint16_t maxColumnsInIndex = 0;
    uint16_t maxColumnsInOrderBy = 0;
    uint16_t maxColumnsInSelect = 0;
    uint16_t maxColumnsInTable = 0;
    uint16_t maxCursorNameLength = 0;
    // Also sizes the scanner's identifier storage; 0 rejects every non-empty identifier.
    uint16_t maxIdentifierLength = 0;
    uint16_t maxProcedureNameLength = 0;
    uint16_t maxSchemaNameLength = 0;
    uint16_t maxTableNameLength = 0;
    uint16_t maxTablesInSelect = 0;
    uint16_t maxUserNameLength = 0;
};

}  // namespace Orvex::SQLEngine
