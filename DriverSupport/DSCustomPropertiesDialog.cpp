#include "DriverSupport/DSCustomPropertiesDialog.h"

#include <string>

#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/DSSetupException.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/Installer.h"

namespace Orvex::DriverSupport {

namespace {

constexpr int PROPERTY_GROUP = 1049;
constexpr int PROPERTY_REFUSAL = 1052;
constexpr int PROPERTY_KEY = 1050;
constexpr int PROPERTY_VALUE = 1051;
constexpr int PROPERTY_LIST = 1084;
constexpr int PROPERTY_ADD = 1080;
constexpr int PROPERTY_EDIT = 1081;
constexpr int PROPERTY_REMOVE = 1082;

std::u16string PropertyLine(const DSCustomProperty& property) {
    return (property.key + Support::orvex_wstring(u"=") + property.value).GetAsWString();
}

char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWithIgnoringAsciiCase(const std::u16string& text, const std::u16string& start) {
    if (text.size() < start.size()) {
        return false;
    }
    for (size_t i = 0; i < start.size(); ++i) {
        if (AsciiLower(text[i]) != AsciiLower(start[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

DSCustomPropertyEditDialog::DSCustomPropertyEditDialog(DSCustomProperty& property, bool editable,
                                                       Acceptor acceptor, std::u16string groupTitle)
    : m_property(property),
      m_editable(editable),
      m_acceptor(std::move(acceptor)),
      m_groupTitle(std::move(groupTitle)) {}

intptr_t DSCustomPropertyEditDialog::Show(Platform::WindowHandle parent) {
    return Platform::DialogHost::DialogBox(
        *DSDialogTemplates::Find(DSDialogTemplates::EDIT_PROPERTY), parent,
        MakeCommandHandler([this](Platform::DialogWindow& window) { Initialize(window); },
                           [this](Platform::DialogWindow& window, int id, int code) {
                               return OnCommand(window, id, code);
                           }));
}

bool DSCustomPropertyEditDialog::OnCommand(Platform::DialogWindow& window, int id, int code) {
    switch (id) {
    case Platform::IDOK:
        DoOkAction(window);
        return true;
    case Platform::IDCANCEL:
        window.EndDialog(0);
        return true;
    case PROPERTY_KEY:
    case PROPERTY_VALUE:
        if (code == Platform::EN_CHANGE) {
            UpdateOkButton(window);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void DSCustomPropertyEditDialog::Initialize(Platform::DialogWindow& window) {
    CenterDialog(window);
    if (!m_groupTitle.empty()) {
        window.SetItemText(PROPERTY_GROUP, m_groupTitle);
    }
    if (!m_property.key.IsNull()) {
        SetDlgItemWText(window, PROPERTY_KEY, m_property.key);
    }
    if (!m_property.value.IsNull()) {
        SetDlgItemWText(window, PROPERTY_VALUE, m_property.value);
    }
    if (!m_editable) {
        window.EnableItem(PROPERTY_KEY, false);
        window.EnableItem(PROPERTY_VALUE, false);
    }
    UpdateOkButton(window);
}

void DSCustomPropertyEditDialog::UpdateOkButton(Platform::DialogWindow& window) {
    const Support::orvex_wstring key = GetTrimmedDlgItemText(window, PROPERTY_KEY);
    // An empty key needs no words; any other refusal is told, so that a disabled OK is never a riddle.
    const std::u16string refusal = key.GetLength() > 0
                                       ? m_acceptor(key, GetTrimmedDlgItemText(window, PROPERTY_VALUE))
                                       : std::u16string();
    window.SetItemText(PROPERTY_REFUSAL, refusal);
    window.EnableItem(Platform::IDOK, key.GetLength() > 0 && refusal.empty());
}

void DSCustomPropertyEditDialog::DoOkAction(Platform::DialogWindow& window) {
    m_property.key = GetTrimmedDlgItemText(window, PROPERTY_KEY);
    m_property.value = GetTrimmedDlgItemText(window, PROPERTY_VALUE);
    window.EndDialog(Platform::IDOK);
}

DSCustomPropertiesDialog::DSCustomPropertiesDialog(Properties& properties, int templateId,
                                                   std::string keyPrefix)
    : m_properties(properties), m_templateId(templateId), m_keyPrefix(std::move(keyPrefix)) {}

DSCustomPropertiesDialog::~DSCustomPropertiesDialog() = default;

intptr_t DSCustomPropertiesDialog::Show(Platform::WindowHandle parent) {
    return RunObjectDialog(*DSDialogTemplates::Find(m_templateId), parent, m_window,
                           MakeCommandHandler([this](Platform::DialogWindow& window) { Initialize(window); },
                                              [this](Platform::DialogWindow& window, int id, int code) {
                                                  return OnCommand(window, id, code);
                                              }));
}

bool DSCustomPropertiesDialog::OnCommand(Platform::DialogWindow& window, int id, int code) {
    switch (id) {
    case Platform::IDOK:
        DoOkAction();
        window.EndDialog(1);
        return true;
    case Platform::IDCANCEL:
        window.EndDialog(1);
        return true;
    case PROPERTY_ADD:
        OnAdd();
        return true;
    case PROPERTY_EDIT:
        OnEdit();
        return true;
    case PROPERTY_REMOVE:
        OnRemove();
        return true;
    case PROPERTY_LIST:
        if (code == Platform::LBN_SELCHANGE) {
            UpdateButtons();
            return true;
        }
        if (code == Platform::LBN_DBLCLK) {
            OnEdit();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void DSCustomPropertiesDialog::Initialize(Platform::DialogWindow& window) {
    m_window = &window;
    for (const auto& [key, value] : m_properties) {
        window.AddString(PROPERTY_LIST, PropertyLine(DSCustomProperty{key, value}));
    }
    window.SetCurSel(PROPERTY_LIST, 0);
    UpdateButtons();
}

std::u16string DSCustomPropertiesDialog::GetRefusal(const Support::orvex_wstring& key,
                                                    const Support::orvex_wstring& value) const {
    if (key.Find(Support::orvex_wstring(u"=")) >= 0) {
        return u"The key cannot hold \"=\".";
    }
    const std::string storedKey = m_keyPrefix + key.GetAsEncodedString(Support::ENC_UTF8);
    const std::string storedValue = value.GetAsEncodedString(Support::ENC_UTF8);
    // A section name of its own: only the key and value are judged here.
    if (Platform::Installer::IsStorableEntry("DSN", storedKey, storedValue)) {
        return std::u16string();
    }
    const size_t bytes = storedKey.size() + 1 + storedValue.size();
    if (bytes > Platform::Installer::MAX_LINE_BYTES) {
        return Support::orvex_wstring(("Too long to be stored: key and value take " + std::to_string(bytes) +
                                       " bytes in odbc.ini, which holds at most " +
                                       std::to_string(Platform::Installer::MAX_LINE_BYTES) + " on a line.")
                                          .c_str())
            .GetAsWString();
    }
    return u"The key cannot hold [ or ] or begin with ; or #, and the value cannot hold a line break.";
}

std::u16string DSCustomPropertiesDialog::GetEntryTitle() const {
    return std::u16string();
}

void DSCustomPropertiesDialog::UpdateButtons() {
    const bool selected = m_window->GetCurSel(PROPERTY_LIST) != Platform::LB_ERR;
    m_window->EnableItem(PROPERTY_EDIT, selected);
    m_window->EnableItem(PROPERTY_REMOVE, selected);
}

void DSCustomPropertiesDialog::OnAdd() {
    if (RunEditDialog(Platform::LB_ERR, true)) {
        m_window->AddString(PROPERTY_LIST, PropertyLine(*m_current));
    }
    UpdateButtons();
}

void DSCustomPropertiesDialog::OnEdit() {
    const int line = m_window->GetCurSel(PROPERTY_LIST);
    if (line == Platform::LB_ERR) {
        return;
    }
    if (!m_current) {
        m_current = std::make_unique<DSCustomProperty>();
    }
    ParseListLine(line, *m_current);
    if (RunEditDialog(line, false)) {
        m_window->DeleteString(PROPERTY_LIST, line);
        m_window->AddString(PROPERTY_LIST, PropertyLine(*m_current));
        m_window->SetCurSel(PROPERTY_LIST, line);
    }
    UpdateButtons();
}

void DSCustomPropertiesDialog::OnRemove() {
    const int line = m_window->GetCurSel(PROPERTY_LIST);
    if (line == Platform::LB_ERR) {
        return;
    }
    if (Platform::DialogHost::GetCurrent().MessageBox(
            m_window->GetHandle(), u"Are you sure you want to remove this property?", u"Remove Property",
            Platform::MB_ICONQUESTION | Platform::MB_YESNO) != Platform::IDYES) {
        return;
    }
    m_window->DeleteString(PROPERTY_LIST, line);
    m_window->SetCurSel(PROPERTY_LIST, 0);
    UpdateButtons();
}

bool DSCustomPropertiesDialog::RunEditDialog(int line, bool newPair) {
    if (newPair || !m_current) {
        m_current = std::make_unique<DSCustomProperty>();
    }
    DSCustomPropertyEditDialog edit(
        *m_current, true,
        [this](const Support::orvex_wstring& key, const Support::orvex_wstring& value) {
            return GetRefusal(key, value);
        },
        GetEntryTitle());
    while (true) {
        if (edit.Show(m_window->GetHandle()) != Platform::IDOK) {
            return false;
        }
        const int found = FindKey(line, m_current->key);
        if (found == Platform::LB_ERR || found == line) {
            return true;
        }
        if (Platform::DialogHost::GetCurrent().MessageBox(
                nullptr, u"Duplicate key detected", u"Duplicate Error",
                Platform::MB_ICONEXCLAMATION | Platform::MB_RETRYCANCEL | Platform::MB_DEFBUTTON2) !=
            Platform::IDRETRY) {
            return false;
        }
    }
}

int DSCustomPropertiesDialog::FindKey(int start, const Support::orvex_wstring& key) const {
    const int count = m_window->GetCount(PROPERTY_LIST);
    const std::u16string wanted = (key + Support::orvex_wstring(u"=")).GetAsWString();
    const int first = start == Platform::LB_ERR ? -1 : start;
    for (int step = 1; step <= count; ++step) {
        const int index = (first + step) % count;
        if (StartsWithIgnoringAsciiCase(m_window->GetLBText(PROPERTY_LIST, index), wanted)) {
            return index;
        }
    }
    return Platform::LB_ERR;
}

void DSCustomPropertiesDialog::ParseListLine(int index, DSCustomProperty& property) const {
    const Support::orvex_wstring line = GetListBoxItemText(*m_window, PROPERTY_LIST, index);
    property = DSCustomProperty{};
    if (line.GetLength() == 0) {
        return;
    }
    const int32_t equals = line.Find(Support::orvex_wstring(u"="));
    if (equals < 0) {
        property.key = line;
        property.value = Support::orvex_wstring(u"");
        return;
    }
    property.key = line.Substr(0, equals);
    property.value = line.Substr(equals + 1);
}

void DSCustomPropertiesDialog::DoOkAction() {
    // Every line is read before the map changes, so a line that cannot be split loses nothing.
    Properties properties;
    const int count = m_window->GetCount(PROPERTY_LIST);
    for (int index = 0; index < count; ++index) {
        DSCustomProperty property;
        ParseListLine(index, property);
        if (property.key.IsNull() || property.value.IsNull()) {
            throw DSSetupException(DSSetupException::REQUEST_FAILED);
        }
        properties[property.key] = property.value;
    }
    m_properties.swap(properties);
}

}  // namespace Orvex::DriverSupport
