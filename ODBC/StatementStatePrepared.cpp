#include "ODBC/StatementStatePrepared.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
