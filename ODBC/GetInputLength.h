// GetInputLength: the byte length of one input value as the application's length cell gives it.
#pragma once

#include <cstdint>

#include <sqltypes.h>

namespace Orvex::ODBC {

// SQL_NTS comes back as SQL_NTS for the caller to measure. A null length cell counts as SQL_NTS.
// Throws HY090 "InvalidStrOrBuffLen" (row set, column parameter) for a negative length other than
// SQL_NTS, or for a length that needs a buffer when buffer is null.
int64_t GetInputLength(const void* buffer, const SQLLEN* lengthPtr, uint64_t set, uint16_t parameter);

}  // namespace Orvex::ODBC
