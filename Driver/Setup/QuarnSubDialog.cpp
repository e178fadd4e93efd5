#include "Driver/Setup/QuarnSubDialog.h"

#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Support/SettingValueText.h"

namespace Orvex::Quarn {

intptr_t QuarnSubDialog::RunSubDialog(int templateId, Platform::WindowHandle parent) {
    m_parent = parent;
    return DriverSupport::RunObjectDialog(*DriverSupport::DSDialogTemplates::Find(templateId), parent,
                                          m_window,
                                          DriverSupport::MakeCommandHandler(
                                              [this](Platform::DialogWindow& window) {
                                                  m_window = &window;
                                                  Initialize();
                                              },
                                              [this](Platform::DialogWindow& window, int id, int code) {
                                                  if (id == Platform::IDOK) {
                                                      DoOkAction();
                                                      window.EndDialog(Platform::IDOK);
                                                      return true;
                                                  }
                                                  if (id == Platform::IDCANCEL) {
                                                      window.EndDialog(0);
                                                      return true;
                                                  }
                                                  return OnCommand(id, code);
                                              }));
}

const Platform::DialogWindow* QuarnSubDialog::GetMainWindow() const {
    return Platform::DialogWindow::FromHandle(m_parent);
}

int32_t QuarnSubDialog::GetMainServerType() const {
    const Platform::DialogWindow* main = GetMainWindow();
    return main != nullptr ? GetSelectedServerType(*main)
                           : ParseServerType(m_configuration->GetSparkServerType());
}

bool QuarnSubDialog::IsFlagSet(const Support::orvex_wstring& text) {
    bool set = false;
    Support::SettingValueText::ReadFlag(text, set);
    return set;
}

void QuarnSubDialog::SetFlagIfChanged(QuarnDSNConfiguration& configuration,
                                      const Platform::DialogWindow& window, int id,
                                      QuarnDSNConfiguration::Setting setting,
                                      bool (*isSet)(const Support::orvex_wstring&)) {
    if (isSet(configuration.GetSetting(setting)) != window.IsItemChecked(id)) {
        configuration.SetSetting(setting, FlagText(window.IsItemChecked(id)));
    }
}

void QuarnSubDialog::SetTextIfChanged(QuarnDSNConfiguration& configuration,
                                      QuarnDSNConfiguration::Setting setting,
                                      const Support::orvex_wstring& text) {
    const Support::orvex_wstring& current = configuration.GetSetting(setting);
    if (current.IsNull() || current.GetAsWString() != text.GetAsWString()) {
        configuration.SetSetting(setting, text);
    }
}

void QuarnSubDialog::MarkDriverWideSettings(Platform::DialogWindow& window,
                                            const QuarnDSNConfiguration& configuration,
                                            const ShownSetting* shown, size_t count, int noteId) {
    bool marked = false;
    for (size_t index = 0; index < count; ++index) {
        if (configuration.IsFromDriverWide(shown[index].setting)) {
            window.SetItemText(shown[index].id, window.GetItemText(shown[index].id) + u" *");
            marked = true;
        }
    }
    window.ShowItem(noteId, marked);
}

void QuarnSubDialog::SetFlagIfChanged(int id, QuarnDSNConfiguration::Setting setting) {
    SetFlagIfChanged(*m_configuration, *m_window, id, setting);
}

void QuarnSubDialog::SetTextIfChanged(QuarnDSNConfiguration::Setting setting,
                                      const Support::orvex_wstring& text) {
    SetTextIfChanged(*m_configuration, setting, text);
}

void QuarnSubDialog::MarkDriverWideSettings(const ShownSetting* shown, size_t count, int noteId) {
    MarkDriverWideSettings(*m_window, *m_configuration, shown, count, noteId);
}

Support::orvex_wstring QuarnSubDialog::FlagText(bool set) {
    return Support::orvex_wstring(set ? u"1" : u"0");
}

void QuarnSubDialog::CheckFromFlag(int id, const Support::orvex_wstring& text) {
    m_window->CheckItem(id, IsFlagSet(text));
}

Support::orvex_wstring QuarnSubDialog::FlagFromCheck(int id) const {
    return FlagText(m_window->IsItemChecked(id));
}

}  // namespace Orvex::Quarn
