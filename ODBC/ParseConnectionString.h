// ParseConnectionString: splits an ODBC connection string into decoded and as-written settings.
#pragma once

#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::Support {
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

// Adds each KEY=value pair to both maps: decoded into settings, exactly as written (braces kept) into
// rawValues; the first occurrence of a key wins. Keys are trimmed and upper-cased. Answers true when
// DRIVER comes before any DSN. Throws ODBCInternalException "InvalidConnStr" for a NULL text, a pair
// without "=", an empty key or an unclosed brace; pairs read before the fault stay in the maps.
bool ParseConnectionString(const Support::orvex_wstring& text, Support::DSIConnSettingRequestMap& settings,
                           Support::DSIConnSettingRequestMap& rawValues);

}  // namespace Orvex::ODBC
