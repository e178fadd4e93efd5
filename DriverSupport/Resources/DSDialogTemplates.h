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

    // Null for an id the product has no template for.
    static const Platform::DialogTemplate* Find(int id);

    DSDialogTemplates() = delete;
};

}  // namespace Orvex::DriverSupport
