#include "ODBC/Statement.h"

namespace Orvex::ODBC {}  // namespace Orvex::ODBC
