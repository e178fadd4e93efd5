#include "ODBC/StatementStateAllocated.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
