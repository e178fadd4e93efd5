// DSDialogUtils: the helpers every setup dialog shares: string-table texts, centring, and whole,
// trimmed reads and writes of control texts.
#pragma once

#include <functional>

#include "Platform/Dialog/DialogWindow.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Platform {
class DialogHost;
}  // namespace Orvex::Platform

namespace Orvex::DriverSupport {

// The string-table entry id of the product's resources, whole whatever its length; "Error loading the
// string" for an id the table lacks.
Support::orvex_wstring LoadResourceString(int id);

// Moves the window, its size kept, to the middle of its parent (of the desktop when the parent is not
// one of our dialogs), then back inside the desktop: a right or bottom edge beyond it is pulled in,
// and a left or top edge beyond it wins over both.
void CenterDialog(Platform::DialogWindow& window);

// The control's whole text without white space at its ends; empty for a control the window lacks.
Support::orvex_wstring GetTrimmedDlgItemText(const Platform::DialogWindow& window, int id);
// The control's whole text, untrimmed, or defaultText when it is empty.
Support::orvex_wstring GetDlgItemTextOrDefault(const Platform::DialogWindow& window, int id,
                                               const Support::orvex_wstring& defaultText);
// One entry of a list or combo box, whole; empty for an index that names none.
Support::orvex_wstring GetListBoxItemText(const Platform::DialogWindow& window, int id, int index);
// A NULL text sets an empty one.
void SetDlgItemWText(Platform::DialogWindow& window, int id, const Support::orvex_wstring& text);
// DialogBox through the given host (null: the current one), for a dialog object that keeps its open
// window in windowSlot: the slot is null again once DialogBox has returned, or left by an exception.
intptr_t RunObjectDialog(const Platform::DialogTemplate& dialogTemplate, Platform::WindowHandle parent,
                         Platform::DialogWindow*& windowSlot, const Platform::DialogHandler& handler,
                         Platform::DialogHost* host = nullptr);
// The procedure of a dialog that handles only its start and its commands: WM_INITDIALOG goes to
// initialize (handled), WM_COMMAND to command (which tells whether it handled it), anything else is
// left unhandled.
Platform::DialogHandler MakeCommandHandler(
    std::function<void(Platform::DialogWindow&)> initialize,
    std::function<bool(Platform::DialogWindow&, int id, int code)> command);
// Adds text at the end of an edit, as a transcript grows.
void AppendEditText(Platform::DialogWindow& window, int id, const Support::orvex_wstring& text);

}  // namespace Orvex::DriverSupport
