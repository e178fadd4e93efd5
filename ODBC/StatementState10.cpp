#include "ODBC/StatementState10.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
