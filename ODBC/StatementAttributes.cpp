#include "ODBC/StatementAttributes.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
