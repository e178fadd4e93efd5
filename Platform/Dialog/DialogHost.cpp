#include "Platform/Dialog/DialogHost.h"

#include <atomic>

namespace Orvex::Platform {

namespace {

// No display: a dialog cannot be created, so the caller learns it rather than a silent cancel.
class NoDialogHost : public DialogHost {
public:
    intptr_t RunModal(const DialogTemplate&, WindowHandle, const DialogHandler&) override { return -1; }
    int MessageBox(WindowHandle, const std::u16string&, const std::u16string&, uint32_t) override {
        return 0;
    }
    bool ChooseOpenFile(WindowHandle, const std::u16string&, std::u16string&) override { return false; }
    DialogRect GetDesktopRect() override { return DialogRect{0, 0, 1024, 768}; }
};

NoDialogHost& DefaultDialogHost() {
    static NoDialogHost s_host;
    return s_host;
}

std::atomic<DialogHost*>& CurrentDialogHost() {
    static std::atomic<DialogHost*> s_current{nullptr};
    return s_current;
}

}  // namespace

DialogHost::~DialogHost() = default;

DialogHost& DialogHost::GetCurrent() {
    DialogHost* host = CurrentDialogHost().load();
    return host != nullptr ? *host : DefaultDialogHost();
}

DialogHost* DialogHost::SetCurrent(DialogHost* host) {
    return CurrentDialogHost().exchange(host);
}

bool DialogHost::IsInstalled() {
    return CurrentDialogHost().load() != nullptr;
}

intptr_t DialogHost::DialogBox(const DialogTemplate& dialogTemplate, WindowHandle parent,
                               const DialogHandler& handler) {
    return GetCurrent().RunModal(dialogTemplate, parent, handler);
}

void DialogHost::InitializeDialog(DialogWindow& window) {
    window.SendMessage(WM_INITDIALOG, 0, 0);
}

}  // namespace Orvex::Platform
