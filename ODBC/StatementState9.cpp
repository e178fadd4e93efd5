#include "ODBC/StatementState9.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
