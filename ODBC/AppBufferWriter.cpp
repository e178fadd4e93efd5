#include "ODBC/AppBufferWriter.h"

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
