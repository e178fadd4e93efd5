#include "ODBC/ConvertPieceWriter.h"

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
