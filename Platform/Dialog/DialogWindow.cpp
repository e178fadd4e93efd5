#include "Platform/Dialog/DialogWindow.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Orvex::Platform {

namespace {

// The windows open in the process: FromHandle must tell ours from an application's handle without
// touching the latter.
struct OpenDialogWindows {
    std::mutex lock;
    std::set<const void*> windows;
};

OpenDialogWindows& OpenWindows() {
    static OpenDialogWindows s_open;
    return s_open;
}

// Dialog units to pixels for the usual 8-point dialog font (a character cell of 6 x 13 pixels).
constexpr int DIALOG_UNIT_X_NUMERATOR = 6;
constexpr int DIALOG_UNIT_X_DENOMINATOR = 4;
constexpr int DIALOG_UNIT_Y_NUMERATOR = 13;
constexpr int DIALOG_UNIT_Y_DENOMINATOR = 8;

char16_t FoldDialogChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Orders and matches entries as the sorted boxes do: ASCII letters without their case, everything
// else by code unit, whatever the locale.
int CompareDialogText(const std::u16string& left, const std::u16string& right) {
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        const char16_t a = FoldDialogChar(left[i]);
        const char16_t b = FoldDialogChar(right[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

bool IsDialogDigits(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, WindowHandle parent, DialogHandler handler)
    : m_template(dialogTemplate),
      m_parent(parent),
      m_handler(std::move(handler)),
      m_caption(dialogTemplate.caption != nullptr ? dialogTemplate.caption : u""),
      m_rect{0, 0, dialogTemplate.width * DIALOG_UNIT_X_NUMERATOR / DIALOG_UNIT_X_DENOMINATOR,
             dialogTemplate.height * DIALOG_UNIT_Y_NUMERATOR / DIALOG_UNIT_Y_DENOMINATOR} {
    for (size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlTemplate& source = dialogTemplate.controls[i];
        if (source.id == IDC_STATIC) {
            continue;
        }
        Control& control = m_controls[source.id];
        control.source = &source;
        control.enabled = (source.style & STYLE_DISABLED) == 0;
        control.visible = (source.style & STYLE_HIDDEN) == 0;
        if (source.kind != DialogControlKind::COMBO_BOX && source.kind != DialogControlKind::LIST_BOX &&
            source.text != nullptr) {
            control.text = source.text;
        }
    }
    OpenDialogWindows& open = OpenWindows();
    std::lock_guard<std::mutex> guard(open.lock);
    open.windows.insert(this);
}

DialogWindow::~DialogWindow() {
    OpenDialogWindows& open = OpenWindows();
    std::lock_guard<std::mutex> guard(open.lock);
    open.windows.erase(this);
}

DialogWindow* DialogWindow::FromHandle(WindowHandle handle) {
    OpenDialogWindows& open = OpenWindows();
    std::lock_guard<std::mutex> guard(open.lock);
    return open.windows.count(handle) != 0 ? static_cast<DialogWindow*>(handle) : nullptr;
}

DialogWindow::Control* DialogWindow::Find(int id) {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : &found->second;
}

const DialogWindow::Control* DialogWindow::Find(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : &found->second;
}

bool DialogWindow::IsListKind(const Control& control) const {
    return control.source->kind == DialogControlKind::COMBO_BOX ||
           control.source->kind == DialogControlKind::LIST_BOX;
}

bool DialogWindow::SendMessage(uint32_t message, int id, int code) {
    return m_handler ? m_handler(*this, message, id, code) : false;
}

void DialogWindow::ReplaceEditText(int id, Control& control, const std::u16string& text) {
    control.text = text;
    // The handler may end the dialog or change this control: it runs after the change is complete.
    SendMessage(WM_COMMAND, id, EN_UPDATE);
    SendMessage(WM_COMMAND, id, EN_CHANGE);
}

void DialogWindow::SetItemText(int id, const std::u16string& text) {
    Control* control = Find(id);
    if (control == nullptr || IsListKind(*control)) {
        return;
    }
    if (control->source->kind == DialogControlKind::EDIT) {
        ReplaceEditText(id, *control, text);
    } else {
        control->text = text;
    }
}

std::u16string DialogWindow::GetItemText(int id) const {
    const Control* control = Find(id);
    if (control == nullptr) {
        return std::u16string();
    }
    if (IsListKind(*control)) {
        return control->source->kind == DialogControlKind::COMBO_BOX ? GetLBText(id, control->selection)
                                                                     : std::u16string();
    }
    return control->text;
}

std::u16string DialogWindow::GetItemText(int id, size_t bufferChars) const {
    std::u16string text = GetItemText(id);
    if (bufferChars == 0) {
        return std::u16string();
    }
    if (text.size() > bufferChars - 1) {
        text.resize(bufferChars - 1);
    }
    return text;
}

int DialogWindow::GetItemTextLength(int id) const {
    return static_cast<int>(GetItemText(id).size());
}

uint32_t DialogWindow::GetItemInt(int id, bool* translated) const {
    const std::u16string text = GetItemText(id);
    uint64_t value = 0;
    bool valid = !text.empty() && IsDialogDigits(text);
    for (size_t i = 0; valid && i < text.size(); ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - u'0');
        valid = value <= UINT32_MAX;
    }
    if (translated != nullptr) {
        *translated = valid;
    }
    return valid ? static_cast<uint32_t>(value) : 0;
}

void DialogWindow::SetItemInt(int id, uint32_t value) {
    const std::string digits = std::to_string(value);
    SetItemText(id, std::u16string(digits.begin(), digits.end()));
}

void DialogWindow::LimitText(int id, size_t characters) {
    if (Control* control = Find(id)) {
        control->limit = characters;
    }
}

size_t DialogWindow::GetTextLimit(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->limit : 0;
}

void DialogWindow::AppendText(int id, const std::u16string& text) {
    Control* control = Find(id);
    if (control != nullptr && control->source->kind == DialogControlKind::EDIT) {
        ReplaceEditText(id, *control, control->text + text);
    }
}

void DialogWindow::EnableItem(int id, bool enabled) {
    if (Control* control = Find(id)) {
        control->enabled = enabled;
    }
}

bool DialogWindow::IsItemEnabled(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->enabled;
}

void DialogWindow::ShowItem(int id, bool visible) {
    if (Control* control = Find(id)) {
        control->visible = visible;
    }
}

bool DialogWindow::IsItemVisible(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->visible;
}

void DialogWindow::CheckItem(int id, bool checked) {
    if (Control* control = Find(id)) {
        control->checked = checked;
    }
}

bool DialogWindow::IsItemChecked(int id) const {
    const Control* control = Find(id);
    return control != nullptr && control->checked;
}

int DialogWindow::AddString(int id, const std::u16string& text) {
    Control* control = Find(id);
    if (control == nullptr || !IsListKind(*control)) {
        return CB_ERR;
    }
    std::vector<std::u16string>& entries = control->entries;
    auto position = entries.end();
    if ((control->source->style & STYLE_SORTED) != 0) {
        position = std::upper_bound(
            entries.begin(), entries.end(), text,
            [](const std::u16string& a, const std::u16string& b) { return CompareDialogText(a, b) < 0; });
    }
    const int index = static_cast<int>(position - entries.begin());
    entries.insert(position, text);
    if (control->selection != CB_ERR && index <= control->selection) {
        ++control->selection;
    }
    return index;
}

int DialogWindow::DeleteString(int id, int index) {
    Control* control = Find(id);
    if (control == nullptr || !IsListKind(*control) || index < 0 ||
        index >= static_cast<int>(control->entries.size())) {
        return CB_ERR;
    }
    control->entries.erase(control->entries.begin() + index);
    if (index == control->selection) {
        control->selection = CB_ERR;
    } else if (index < control->selection) {
        --control->selection;
    }
    return static_cast<int>(control->entries.size());
}

void DialogWindow::ResetContent(int id) {
    Control* control = Find(id);
    if (control != nullptr && IsListKind(*control)) {
        control->entries.clear();
        control->selection = CB_ERR;
    }
}

int DialogWindow::FindStringExact(int id, int start, const std::u16string& text) const {
    const Control* control = Find(id);
    if (control == nullptr || !IsListKind(*control)) {
        return CB_ERR;
    }
    const int count = static_cast<int>(control->entries.size());
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        if (CompareDialogText(control->entries[index], text) == 0) {
            return index;
        }
    }
    return CB_ERR;
}

int DialogWindow::SetCurSel(int id, int index) {
    Control* control = Find(id);
    if (control == nullptr || !IsListKind(*control)) {
        return CB_ERR;
    }
    const bool names = index >= 0 && index < static_cast<int>(control->entries.size());
    control->selection = names ? index : CB_ERR;
    return control->selection;
}

int DialogWindow::GetCurSel(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->selection : CB_ERR;
}

int DialogWindow::GetCount(int id) const {
    const Control* control = Find(id);
    return control != nullptr && IsListKind(*control) ? static_cast<int>(control->entries.size()) : CB_ERR;
}

int DialogWindow::GetLBTextLength(int id, int index) const {
    const Control* control = Find(id);
    if (control == nullptr || !IsListKind(*control) || index < 0 ||
        index >= static_cast<int>(control->entries.size())) {
        return LB_ERR;
    }
    return static_cast<int>(control->entries[index].size());
}

std::u16string DialogWindow::GetLBText(int id, int index) const {
    return GetLBTextLength(id, index) == LB_ERR ? std::u16string() : Find(id)->entries[index];
}

void DialogWindow::MoveWindow(int x, int y, int width, int height) {
    m_rect = DialogRect{x, y, x + width, y + height};
}

void DialogWindow::SetProp(const std::u16string& name, void* value) {
    m_properties[name] = value;
}

void* DialogWindow::GetProp(const std::u16string& name) const {
    auto found = m_properties.find(name);
    return found == m_properties.end() ? nullptr : found->second;
}

void* DialogWindow::RemoveProp(const std::u16string& name) {
    auto found = m_properties.find(name);
    if (found == m_properties.end()) {
        return nullptr;
    }
    void* value = found->second;
    m_properties.erase(found);
    return value;
}

void DialogWindow::EndDialog(intptr_t result) {
    m_ended = true;
    m_result = result;
}

DialogWindow::Control* DialogWindow::FindForUser(int id, DialogControlKind kind) {
    Control* control = Find(id);
    if (m_ended || control == nullptr || !control->enabled || !control->visible) {
        return nullptr;
    }
    const DialogControlKind actual = control->source->kind;
    const bool isButton = actual == DialogControlKind::BUTTON ||
                          actual == DialogControlKind::DEFAULT_BUTTON ||
                          actual == DialogControlKind::CHECK_BOX;
    const bool matches = kind == DialogControlKind::BUTTON      ? isButton
                         : kind == DialogControlKind::COMBO_BOX ? IsListKind(*control)
                                                                : actual == kind;
    return matches ? control : nullptr;
}

bool DialogWindow::UserType(int id, const std::u16string& text) {
    Control* control = FindForUser(id, DialogControlKind::EDIT);
    if (control != nullptr && (control->source->style & STYLE_NUMBER) != 0 && !IsDialogDigits(text)) {
        return false;
    }
    return UserPaste(id, text);
}

bool DialogWindow::UserPaste(int id, const std::u16string& text) {
    Control* control = FindForUser(id, DialogControlKind::EDIT);
    if (control == nullptr || (control->source->style & STYLE_READ_ONLY) != 0) {
        return false;
    }
    ReplaceEditText(id, *control, text.substr(0, control->limit));
    return true;
}

bool DialogWindow::UserSelect(int id, int index) {
    Control* control = FindForUser(id, DialogControlKind::COMBO_BOX);
    if (control == nullptr || index < 0 || index >= static_cast<int>(control->entries.size())) {
        return false;
    }
    control->selection = index;
    SendMessage(WM_COMMAND, id, CBN_SELCHANGE);
    return true;
}

bool DialogWindow::UserSelectText(int id, const std::u16string& text) {
    return UserSelect(id, FindStringExact(id, -1, text));
}

bool DialogWindow::UserClick(int id) {
    Control* control = FindForUser(id, DialogControlKind::BUTTON);
    if (control == nullptr) {
        return false;
    }
    if (control->source->kind == DialogControlKind::CHECK_BOX) {
        control->checked = !control->checked;
    }
    SendMessage(WM_COMMAND, id, BN_CLICKED);
    return true;
}

bool DialogWindow::UserDoubleClick(int id, int index) {
    Control* control = FindForUser(id, DialogControlKind::LIST_BOX);
    if (control == nullptr || index < 0 || index >= static_cast<int>(control->entries.size())) {
        return false;
    }
    control->selection = index;
    SendMessage(WM_COMMAND, id, LBN_SELCHANGE);
    if (!m_ended) {
        SendMessage(WM_COMMAND, id, LBN_DBLCLK);
    }
    return true;
}

bool DialogWindow::UserCancel() {
    const Control* cancel = Find(IDCANCEL);
    if (m_ended || (cancel != nullptr && !cancel->enabled)) {
        return false;
    }
    SendMessage(WM_COMMAND, IDCANCEL, BN_CLICKED);
    return true;
}

}  // namespace Orvex::Platform
