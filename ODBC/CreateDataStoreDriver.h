// CreateDataStoreDriver: the one call through which the ODBC layer obtains the data store it serves.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IDriver;
}  // namespace Orvex::DSI

namespace Orvex::ODBC {

// Defined by whatever data store is linked into the library, not by this layer. Prepares what the data
// store needs (module directory, message files) and returns its driver object; out_module receives the
// library's module handle. Throws when the data store cannot start.
Support::AutoPtr<DSI::IDriver> CreateDataStoreDriver(void*& out_module);

}  // namespace Orvex::ODBC
