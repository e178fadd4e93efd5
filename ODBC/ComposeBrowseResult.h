// ComposeBrowseResult: the browse-connect request that lists the settings still needed.
#pragma once

#include "ODBC/ConnectionSettingMap.h"

namespace Orvex::ODBC {

// Per entry in key order: "*" for optional settings, the key, ":label" when labelled, "=", then the
// single value or "{v1,v2,...}", then ";". An empty map gives "".
Support::orvex_wstring ComposeBrowseResult(const ConnectionSettingMap& settings);

}  // namespace Orvex::ODBC
