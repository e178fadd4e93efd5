#include "ODBC/StatementStateNeedData.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
