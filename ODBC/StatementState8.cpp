#include "ODBC/StatementState8.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
