#include "ODBC/StatementStateCursor.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
