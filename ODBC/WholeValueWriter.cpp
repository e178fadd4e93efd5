#include "ODBC/WholeValueWriter.h"

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
