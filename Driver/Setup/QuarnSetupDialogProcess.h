// QuarnSetupDialogProcess: shows the configuration dialog in the setup dialog program, a process of its
// own beside the driver library, so that no toolkit ever loads into an application's process.
#pragma once

#include <cstdint>
#include <string>

#include "Driver/Setup/QuarnDialogExchange.h"

namespace Orvex::Quarn {

class QuarnConfigurationDialog;
class QuarnDSNConfiguration;

class QuarnSetupDialogProcess {
public:
    // The program's file name, beside the driver library.
    static constexpr const char* PROGRAM_NAME = "SetupDialog64";
    // The descriptor the program finds its socket on.
    static constexpr int SOCKET_DESCRIPTOR = 3;

    // Runs the dialog on a copy of the configuration in the program and waits for it: 1 after OK, with
    // the edited settings taken over, 0 after Cancel, -1 when it could not be shown (no display, no
    // program, a crash, a reply that is not one). A setup error the program met is thrown as
    // QuarnSetupException. Blocks the calling thread; any thread may call it.
    static intptr_t Show(QuarnDSNConfiguration& configuration, const QuarnDialogMode& mode);

    // The dialog on the process's own dialog host when a program or test installed one, else in the
    // program; the answers are Show's.
    static intptr_t ShowConfigurationDialog(QuarnDSNConfiguration& configuration, const QuarnDialogMode& mode,
                                            void* parent);

    // The mode's flags on a dialog about to be shown, wherever it shows.
    static void ApplyMode(QuarnConfigurationDialog& dialog, const QuarnDialogMode& mode);

    // GetDriverDirectory() + PROGRAM_NAME; empty when the loader cannot tell where the driver is.
    static std::string GetProgramPath();

    QuarnSetupDialogProcess() = delete;
};

}  // namespace Orvex::Quarn
