// DialogGtk: the dialog host that shows the dialogs with GTK 3. It draws each DialogWindow's state and
// turns what the user does into the window's user actions; the dialogs' rules stay in their handlers.
#pragma once

#include <thread>

#include "Platform/Dialog/DialogHost.h"

namespace Orvex::Platform {

// GTK is single-threaded: the thread that opened the display runs every dialog, and a dialog asked for
// on another thread cannot be shown (-1). Installed as the current host while the object lives.
class DialogGtk : public DialogHost {
public:
    // Opens the display, taking GTK's own options (--display, ...) out of the arguments; false when
    // there is none. Call once, on the thread that will run the dialogs, before making the host.
    static bool OpenDisplay(int* argc, char*** argv);

    DialogGtk();
    ~DialogGtk() override;
    DialogGtk(const DialogGtk&) = delete;
    DialogGtk& operator=(const DialogGtk&) = delete;

    intptr_t RunModal(const DialogTemplate& dialogTemplate, WindowHandle parent,
                      const DialogHandler& handler) override;
    int MessageBox(WindowHandle owner, const std::u16string& text, const std::u16string& caption,
                   uint32_t style) override;
    bool ChooseOpenFile(WindowHandle owner, const std::u16string& filter, std::u16string& path) override;
    DialogRect GetDesktopRect() override;

private:
    // On the thread that opened the display, which is still open: GTK is touched nowhere else.
    bool CanShow() const;

    std::thread::id m_thread;
    DialogHost* m_previous;
};

}  // namespace Orvex::Platform
