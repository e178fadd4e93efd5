#include "ODBC/StatementState7.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
