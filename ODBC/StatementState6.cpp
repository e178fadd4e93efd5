#include "ODBC/StatementState6.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
