// DialogHost: what shows the dialogs of the process: it runs their modal loops and gives message boxes,
// the open-file chooser and the desktop's rectangle. The default host shows nothing.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Dialog/DialogTemplate.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Platform {

// A host may be used from several threads at once, one dialog per thread; a handler that throws ends
// every loop it is nested in, and the exception leaves DialogBox to its caller.
class DialogHost {
public:
    virtual ~DialogHost();

    // The host in use: until a program installs its own, one that shows nothing (every dialog -1).
    static DialogHost& GetCurrent();
    // Installs host (null: the default again) and gives the one it replaces. The program, or a test,
    // does this before any dialog opens; the driver's own code never does.
    static DialogHost* SetCurrent(DialogHost* host);
    // Whether a program or test has installed a host: the driver's own process never does.
    static bool IsInstalled();

    // DialogBoxParam through the current host: the value the dialog ended with (1 OK, 0 Cancel), or
    // -1 when it cannot be shown.
    static intptr_t DialogBox(const DialogTemplate& dialogTemplate, WindowHandle parent,
                              const DialogHandler& handler);

    virtual intptr_t RunModal(const DialogTemplate& dialogTemplate, WindowHandle parent,
                              const DialogHandler& handler) = 0;
    // The button pressed (IDOK, IDYES, ...) for the style's buttons; 0 when no box can be shown.
    virtual int MessageBox(WindowHandle owner, const std::u16string& text, const std::u16string& caption,
                           uint32_t style) = 0;
    // An existing file the user picked, in path; false when cancelled or none can be shown. filter is
    // "name|pattern|..." pairs.
    virtual bool ChooseOpenFile(WindowHandle owner, const std::u16string& filter, std::u16string& path) = 0;
    virtual DialogRect GetDesktopRect() = 0;

protected:
    // The part of every modal loop that does not depend on the host: the handler gets WM_INITDIALOG
    // (it may end the dialog there already).
    static void InitializeDialog(DialogWindow& window);
};

}  // namespace Orvex::Platform
