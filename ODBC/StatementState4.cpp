#include "ODBC/StatementState4.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
