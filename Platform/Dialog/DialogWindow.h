// DialogWindow: one open dialog as the setup code sees a Win32 dialog window: its controls' texts,
// states, entries and selections, its caption, rectangle and properties, and the handler its
// notifications go to. No toolkit: a host shows it, or a test script acts on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Dialog/DialogTemplate.h"

namespace Orvex::Platform {

class DialogWindow;

// The dialog procedure: (window, message, control id, notification code) -> handled. It belongs to
// this window alone, so two dialogs open at once (on two threads) never reach each other's object.
using DialogHandler = std::function<bool(DialogWindow& window, uint32_t message, int id, int code)>;

// Calls that name a control the template lacks read as empty (text "", number 0, no selection) and
// change nothing, as Win32 calls on a null window do. Single-threaded: the thread running the dialog.
class DialogWindow {
public:
    // parent: the owner, ours or an application's; the handler gets WM_INITDIALOG from the host.
    DialogWindow(const DialogTemplate& dialogTemplate, WindowHandle parent, DialogHandler handler);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // The open dialog window behind a handle, or null for any other value (an application's window).
    static DialogWindow* FromHandle(WindowHandle handle);
    WindowHandle GetHandle() { return this; }
    WindowHandle GetParent() const { return m_parent; }
    int GetTemplateId() const { return m_template.id; }
    bool HasControl(int id) const { return Find(id) != nullptr; }

    // Calls the handler at once; false when it does not handle the message (or there is none).
    bool SendMessage(uint32_t message, int id, int code);

    // Setting an edit's text sends EN_UPDATE then EN_CHANGE at once, as Win32 does, whatever the
    // text limit (which bounds typing only). A drop-down list keeps its entries' texts.
    void SetItemText(int id, const std::u16string& text);
    // The whole text; a drop-down list gives its selected entry's.
    std::u16string GetItemText(int id) const;
    // As GetDlgItemText into a buffer of bufferChars: at most bufferChars - 1 characters.
    std::u16string GetItemText(int id, size_t bufferChars) const;
    int GetItemTextLength(int id) const;
    // Unsigned: an empty, non-numeric or overflowing text gives 0 and translated false.
    uint32_t GetItemInt(int id, bool* translated) const;
    void SetItemInt(int id, uint32_t value);
    // Characters the user may type; an edit starts at 30000.
    void LimitText(int id, size_t characters);
    size_t GetTextLimit(int id) const;
    // Puts text at the end of an edit, with the notifications of a change.
    void AppendText(int id, const std::u16string& text);

    void EnableItem(int id, bool enabled);
    bool IsItemEnabled(int id) const;
    void ShowItem(int id, bool visible);
    bool IsItemVisible(int id) const;
    void CheckItem(int id, bool checked);
    bool IsItemChecked(int id) const;

    // Entries of a combo or list box. AddString places the text by the box's order and gives its
    // index; an entry added before the selection moves the selection with its entry.
    int AddString(int id, const std::u16string& text);
    // The number of entries left, or CB_ERR for an index that names none. Deleting the selected
    // entry leaves no selection.
    int DeleteString(int id, int index);
    void ResetContent(int id);
    // Exact text ignoring ASCII case, searching after start (-1: from the first) and wrapping round.
    int FindStringExact(int id, int start, const std::u16string& text) const;
    // Sends nothing. -1 or an index that names no entry leaves no selection and gives CB_ERR.
    int SetCurSel(int id, int index);
    int GetCurSel(int id) const;
    int GetCount(int id) const;
    // LB_ERR (-1) for an index that names no entry, whose text reads empty.
    int GetLBTextLength(int id, int index) const;
    std::u16string GetLBText(int id, int index) const;

    void SetCaption(const std::u16string& caption) { m_caption = caption; }
    const std::u16string& GetCaption() const { return m_caption; }
    const DialogRect& GetRect() const { return m_rect; }
    void MoveWindow(int x, int y, int width, int height);
    // Borrowed pointers under a name; SetProp replaces, GetProp gives null for a missing name.
    void SetProp(const std::u16string& name, void* value);
    void* GetProp(const std::u16string& name) const;
    void* RemoveProp(const std::u16string& name);

    void EndDialog(intptr_t result);
    bool IsEnded() const { return m_ended; }
    intptr_t GetResult() const { return m_result; }

    // What a person does, for the hosts. Each refuses (false, nothing sent) a control that is absent,
    // disabled, hidden or of the wrong kind, and any action once the dialog has ended.
    // Replaces an edit's text as typed: digits only in a number edit, cut at the text limit; then
    // EN_UPDATE and EN_CHANGE.
    bool UserType(int id, const std::u16string& text);
    // The same without the digit filter, which stops keys and not the clipboard.
    bool UserPaste(int id, const std::u16string& text);
    // Selects an entry of a combo or list box and sends CBN_SELCHANGE (LBN_SELCHANGE).
    bool UserSelect(int id, int index);
    bool UserSelectText(int id, const std::u16string& text);
    // A button sends BN_CLICKED; a check box toggles first.
    bool UserClick(int id);
    // A list box entry: LBN_SELCHANGE then LBN_DBLCLK.
    bool UserDoubleClick(int id, int index);
    // Escape or the close box: IDCANCEL, unless the Cancel button is disabled.
    bool UserCancel();

private:
    struct Control {
        const DialogControlTemplate* source;
        std::u16string text;
        std::vector<std::u16string> entries;
        int selection = CB_ERR;
        size_t limit = 30000;
        bool enabled = true;
        bool visible = true;
        bool checked = false;
    };

    Control* Find(int id);
    const Control* Find(int id) const;
    Control* FindForUser(int id, DialogControlKind kind);
    bool IsListKind(const Control& control) const;
    void ReplaceEditText(int id, Control& control, const std::u16string& text);

    const DialogTemplate& m_template;
    WindowHandle m_parent;
    DialogHandler m_handler;
    std::map<int, Control> m_controls;
    std::u16string m_caption;
    DialogRect m_rect;
    std::map<std::u16string, void*> m_properties;
    bool m_ended = false;
    intptr_t m_result = 0;
};

}  // namespace Orvex::Platform
