// SettingsTool: the settings program's run: the driver-wide settings loaded from the driver key, shown
// in the configuration dialog, and saved into the key when the user confirms.
#pragma once

#include <cstdint>

#include "Platform/Dialog/DialogTemplate.h"

namespace Orvex::ConfigTool {

class DriverConfigurationDialog;

class SettingsTool {
public:
    // The dialog's answer, SAVE_FAILED or LOAD_FAILED.
    static constexpr int SAVE_FAILED = 3;
    static constexpr int LOAD_FAILED = 4;

    // Shows the dialog on the process's dialog host: 1 after OK and a complete save, 0 after Cancel (nothing
    // written), -1 when no dialog can be shown. A save that fails shows the store and the failure's text
    // in a message box and opens the dialog again on what was typed; a cancel then gives SAVE_FAILED,
    // and what was written before the failure stays written. A store that cannot be read shows why, on
    // standard error too, instead of the dialog, and gives LOAD_FAILED.
    static int Run();

    // The driver-configuration dialog, modal, with no owner but owner.
    static intptr_t ShowDriverSettingsDialog(DriverConfigurationDialog& dialog, Platform::WindowHandle owner);

    SettingsTool() = delete;
};

}  // namespace Orvex::ConfigTool
