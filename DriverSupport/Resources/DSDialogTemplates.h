// DSDialogTemplates: the setup dialogs' templates, by their resource ids, compiled into every program
// that shows the dialogs.
#pragma once

#include "Platform/Dialog/DialogTemplate.h"

namespace Orvex::DriverSupport {

class DSDialogTemplates {
public:
    // The data source setup and connect-time prompt, and the driver-wide configuration.
    static constexpr int DSN_CONFIGURATION = 1093;
    static constexpr int DRIVER_CONFIGURATION = 1092;
    static constexpr int EDIT_PROPERTY = 131;
    static constexpr int SERVER_SIDE_PROPERTIES = 132;
    static constexpr int HTTP_PROPERTIES = 9110;
    static constexpr int LOGGING = 9109;
    static constexpr int ADVANCED_OPTIONS = 129;
    static constexpr int SSL_OPTIONS = 1091;
    static constexpr int TEMP_TABLE = 142;
    static constexpr int DATA_SOURCE_TEST = 1031;

    // Null for an id the product has no template for.
    static const Platform::DialogTemplate* Find(int id);

    DSDialogTemplates() = delete;
};

}  // namespace Orvex::DriverSupport
