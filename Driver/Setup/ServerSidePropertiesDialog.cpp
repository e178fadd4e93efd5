#include "Driver/Setup/ServerSidePropertiesDialog.h"

#include <iterator>

#include "Driver/Core/QuarnSspSettingList.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSubDialog.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Support/SettingValueText.h"

namespace Orvex::Quarn {

namespace {

constexpr int SSP_APPLY_WITH_QUERIES = 1078;
constexpr int SSP_LOWER_CASE_KEYS = 1085;
constexpr int SSP_DRIVER_WIDE_NOTE = 1086;

constexpr QuarnSubDialog::ShownSetting SSP_SHOWN[] = {
    {SSP_LOWER_CASE_KEYS, QuarnDSNConfiguration::LCASE_SSP_KEY_NAME},
    {SSP_APPLY_WITH_QUERIES, QuarnDSNConfiguration::APPLY_SSP_WITH_QUERIES},
};

// Both options are on unless a value the connection reads says off.
bool IsSspOn(const Support::orvex_wstring& text) {
    bool on = true;
    Support::SettingValueText::ReadFlag(text, on);
    return on;
}

}  // namespace

ServerSidePropertiesDialog::ServerSidePropertiesDialog(QuarnDSNConfiguration& configuration, bool hiveServer2)
    : DSCustomPropertiesDialog(configuration.GetServerSidePropertySet().GetEntries(),
                               DriverSupport::DSDialogTemplates::SERVER_SIDE_PROPERTIES,
                               configuration.GetServerSidePropertySet().GetPrefix()),
      m_configuration(configuration),
      m_hiveServer2(hiveServer2) {}

void ServerSidePropertiesDialog::Initialize(Platform::DialogWindow& window) {
    DSCustomPropertiesDialog::Initialize(window);
    window.CheckItem(SSP_LOWER_CASE_KEYS, IsSspOn(m_configuration.GetLCaseSspKeyName()));
    if (m_hiveServer2) {
        window.CheckItem(SSP_APPLY_WITH_QUERIES, IsSspOn(m_configuration.GetApplySSPWithQueries()));
    } else {
        window.CheckItem(SSP_APPLY_WITH_QUERIES, true);
        window.EnableItem(SSP_APPLY_WITH_QUERIES, false);
    }
    QuarnSubDialog::MarkDriverWideSettings(window, m_configuration, SSP_SHOWN, std::size(SSP_SHOWN),
                                           SSP_DRIVER_WIDE_NOTE);
}

void ServerSidePropertiesDialog::DoOkAction() {
    // The list first: a line it refuses leaves the options unchanged too.
    DSCustomPropertiesDialog::DoOkAction();
    if (m_hiveServer2) {
        QuarnSubDialog::SetFlagIfChanged(m_configuration, *m_window, SSP_APPLY_WITH_QUERIES,
                                         QuarnDSNConfiguration::APPLY_SSP_WITH_QUERIES, IsSspOn);
    }
    QuarnSubDialog::SetFlagIfChanged(m_configuration, *m_window, SSP_LOWER_CASE_KEYS,
                                     QuarnDSNConfiguration::LCASE_SSP_KEY_NAME, IsSspOn);
}

}  // namespace Orvex::Quarn
