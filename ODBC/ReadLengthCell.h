// ReadLengthCell: reads an application's length or indicator cell.
#pragma once

#include <cstring>

#include <sqltypes.h>

namespace Orvex::ODBC {

// Row-wise binding and bind offsets leave a cell wherever the application's row layout puts it, so it
// may be unaligned: it is copied, never read through the pointer. The cell must not be null.
inline SQLLEN ReadLengthCell(const SQLLEN* cell) {
    SQLLEN value = 0;
    std::memcpy(&value, cell, sizeof(value));
    return value;
}

}  // namespace Orvex::ODBC
