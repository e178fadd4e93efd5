// DSLoggingDialog: the driver's log level, log directory and log namespace, chosen in a modal dialog
// and written into the setup's logging values (stored with the data source's configuration).
#pragma once

#include "Platform/Dialog/DialogTemplate.h"

namespace Orvex::DriverSupport {

class DSDSNConfiguration;

class DSLoggingDialog {
public:
    // True after OK, which wrote the three values; Cancel (or no dialog) leaves them.
    static bool Show(Platform::WindowHandle parent, DSDSNConfiguration& store);

    DSLoggingDialog() = delete;
};

}  // namespace Orvex::DriverSupport
