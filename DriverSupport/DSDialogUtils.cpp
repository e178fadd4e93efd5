#include "DriverSupport/DSDialogUtils.h"

#include <string>

#include "DriverSupport/Resources/DSStringTable.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::DriverSupport {

namespace {

std::u16string DialogUtilsText(const Support::orvex_wstring& text) {
    return text.IsNull() ? std::u16string() : text.GetAsWString();
}

}  // namespace

Support::orvex_wstring LoadResourceString(int id) {
    const std::u16string_view text = DSStringTable::Find(id);
    if (text.data() == nullptr) {
        return Support::orvex_wstring(u"Error loading the string");
    }
    return Support::orvex_wstring(std::u16string(text));
}

void CenterDialog(Platform::DialogWindow& window) {
    const Platform::DialogRect desktop = Platform::DialogHost::GetCurrent().GetDesktopRect();
    const Platform::DialogWindow* parent = Platform::DialogWindow::FromHandle(window.GetParent());
    const Platform::DialogRect reference = parent != nullptr ? parent->GetRect() : desktop;
    const int width = window.GetRect().Width();
    const int height = window.GetRect().Height();
    int x = (reference.left + reference.right - width) / 2;
    int y = (reference.top + reference.bottom - height) / 2;
    if (x < desktop.left) {
        x = desktop.left;
    } else if (x + width > desktop.right) {
        x = desktop.right - width;
    }
    if (y < desktop.top) {
        y = desktop.top;
    } else if (y + height > desktop.bottom) {
        y = desktop.bottom - height;
    }
    window.MoveWindow(x, y, width, height);
}

Support::orvex_wstring GetTrimmedDlgItemText(const Platform::DialogWindow& window, int id) {
    Support::orvex_wstring text(window.GetItemText(id));
    text.Trim();
    return text;
}

Support::orvex_wstring GetDlgItemTextOrDefault(const Platform::DialogWindow& window, int id,
                                               const Support::orvex_wstring& defaultText) {
    const std::u16string text = window.GetItemText(id);
    return text.empty() ? defaultText : Support::orvex_wstring(text);
}

Support::orvex_wstring GetListBoxItemText(const Platform::DialogWindow& window, int id, int index) {
    return Support::orvex_wstring(window.GetLBText(id, index));
}

void SetDlgItemWText(Platform::DialogWindow& window, int id, const Support::orvex_wstring& text) {
    window.SetItemText(id, DialogUtilsText(text));
}

intptr_t RunObjectDialog(const Platform::DialogTemplate& dialogTemplate, Platform::WindowHandle parent,
                         Platform::DialogWindow*& windowSlot, const Platform::DialogHandler& handler,
                         Platform::DialogHost* host) {
    struct WindowForget {
        Platform::DialogWindow*& window;
        ~WindowForget() { window = nullptr; }
    } forget{windowSlot};
    Platform::DialogHost& runner = host != nullptr ? *host : Platform::DialogHost::GetCurrent();
    return runner.RunModal(dialogTemplate, parent, handler);
}

Platform::DialogHandler MakeCommandHandler(
    std::function<void(Platform::DialogWindow&)> initialize,
    std::function<bool(Platform::DialogWindow&, int id, int code)> command) {
    return [initialize = std::move(initialize), command = std::move(command)](
               Platform::DialogWindow& window, uint32_t message, int id, int code) {
        if (message == Platform::WM_INITDIALOG) {
            initialize(window);
            return true;
        }
        return message == Platform::WM_COMMAND && command(window, id, code);
    };
}

void AppendEditText(Platform::DialogWindow& window, int id, const Support::orvex_wstring& text) {
    window.AppendText(id, DialogUtilsText(text));
}

}  // namespace Orvex::DriverSupport
