#include "ODBC/ResultColumnWholeSource.h"

#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
