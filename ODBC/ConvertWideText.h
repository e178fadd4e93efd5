// ConvertWideText: an application's wide text argument as a string.
#pragma once

#include <sqltypes.h>

#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

// length counts characters of the driver manager's wide encoding; SQL_NTS reads to the terminator. A
// null text gives the NULL string and length 0 the empty one. Any other negative length throws
// "InvalidStrOrBuffLen" (HY090) rather than being read as a size.
Support::orvex_wstring ConvertWideText(const SQLWCHAR* text, SQLINTEGER length);

}  // namespace Orvex::ODBC
