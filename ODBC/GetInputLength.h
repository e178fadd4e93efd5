// GetInputLength: the byte length of one input value as the application's length cell gives it.
#pragma once

#include <cstdint>

#include <sqltypes.h>

namespace Orvex::ODBC {

// SQL_NTS comes back as SQL_NTS for the caller to measure. A null length cell counts as SQL_NTS.
// Throws HY090 "InvalidStrOrBuffLen" (row set, column parameter) for a negative length other than
// SQL_NTS, or for a length that needs a buffer when buffer is null.
int64_t GetInputLength(const void* buffer, const SQLLEN* lengthPtr, uint64_t set, uint16_t parameter);

// The byte length of SQL_NTS input of a character, wide-character or binary C type. The terminator is
// looked for only within bound bytes when bound is not 0 (the application's octet length), so an
// unterminated value never sends the scan past its buffer. Other C types: ODBCInternalException
// "DataConvError".
int64_t MeasureTerminatedInput(int16_t cType, const uint8_t* buffer, uint64_t bound);

}  // namespace Orvex::ODBC
