#include "ODBC/StatementState3.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
