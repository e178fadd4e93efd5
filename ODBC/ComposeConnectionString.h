// ComposeConnectionString: the completed connection string written back to the application.
#pragma once

#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::ODBC {

// "KEY=value;" for every entry in key order, with DRIVER (driverFirst) or DSN moved to the front;
// values are written as they are held, so they must already be quoted.
Support::orvex_wstring ComposeConnectionString(const Support::DSIConnSettingRequestMap& rawValues,
                                               bool driverFirst);

}  // namespace Orvex::ODBC
