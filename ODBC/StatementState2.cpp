#include "ODBC/StatementState2.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
