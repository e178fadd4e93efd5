#include "ODBC/StatementState5.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
