// WideCatalogArgument: a catalog function's name argument from the driver manager's wide encoding.
#pragma once

#include <sql.h>

#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

// A null buffer gives the NULL string, SQL_NTS reads to the terminator, 0 gives the empty string; the
// length counts code units. Throws HY090 for another negative length.
Support::orvex_wstring WideCatalogArgument(const SQLWCHAR* name, SQLSMALLINT length);

}  // namespace Orvex::ODBC
