#include "ODBC/StatementState.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
