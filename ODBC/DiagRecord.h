// DiagRecord: one status record of a handle's diagnostics.
#pragma once

#include <cstdint>

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

struct DiagRecord {
    // Sets priority, the second sort key after the row: transaction errors first, then other errors,
    // then "no data", then warnings.
    void ComputePriority();

    Support::orvex_wstring ownText;
    // ownText, or a text the manager shares among its truncation warnings; never null once posted.
    const Support::orvex_wstring* text = &ownText;
    int64_t rowNumber = -1;
    int32_t columnNumber = -1;
    Support::DiagState diagState = static_cast<Support::DiagState>(0);
    Support::SQLState sqlState;
    int32_t priority = 0;
    int32_t nativeError = 0;
};

}  // namespace Orvex::ODBC
