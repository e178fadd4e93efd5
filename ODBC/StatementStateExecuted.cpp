#include "ODBC/StatementStateExecuted.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
