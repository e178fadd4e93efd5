#include "ODBC/StatementState1.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
