#include "ODBC/PiecewiseValueWriter.h"

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
