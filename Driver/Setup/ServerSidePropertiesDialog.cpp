#include "Driver/Setup/ServerSidePropertiesDialog.h"

#include "Driver/Core/QuarnSspSettingList.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Quarn {

namespace {

constexpr int SSP_APPLY_WITH_QUERIES = 1078;
constexpr int SSP_LOWER_CASE_KEYS = 1085;

bool IsSspOff(const Support::orvex_wstring& text) {
    return text.IsEqual(Support::orvex_wstring(u"0"), true);
}

Support::orvex_wstring SspFlag(bool on) {
    return Support::orvex_wstring(on ? u"1" : u"0");
}

}  // namespace

ServerSidePropertiesDialog::ServerSidePropertiesDialog(SparkODBC::QuarnSspSettingList& properties,
                                                       bool hiveServer2)
    : DSCustomPropertiesDialog(properties.GetEntries(),
                               DriverSupport::DSDialogTemplates::SERVER_SIDE_PROPERTIES,
                               properties.GetPrefix()),
      m_set(properties),
      m_hiveServer2(hiveServer2) {}

void ServerSidePropertiesDialog::Initialize(Platform::DialogWindow& window) {
    DSCustomPropertiesDialog::Initialize(window);
    window.CheckItem(SSP_LOWER_CASE_KEYS, !IsSspOff(m_set.GetLCaseSspKeyName()));
    if (!m_set.HasApplyOption()) {
        window.ShowItem(SSP_APPLY_WITH_QUERIES, false);
    } else if (m_hiveServer2) {
        window.CheckItem(SSP_APPLY_WITH_QUERIES, !IsSspOff(m_set.GetApplySSPWithQueries()));
    } else {
        window.CheckItem(SSP_APPLY_WITH_QUERIES, true);
        window.EnableItem(SSP_APPLY_WITH_QUERIES, false);
    }
}

void ServerSidePropertiesDialog::DoOkAction() {
    // The list first: a line it refuses leaves the options unchanged too.
    DSCustomPropertiesDialog::DoOkAction();
    if (m_set.HasApplyOption() && m_hiveServer2) {
        m_set.GetApplySSPWithQueries() = SspFlag(m_window->IsItemChecked(SSP_APPLY_WITH_QUERIES));
    }
    m_set.GetLCaseSspKeyName() = SspFlag(m_window->IsItemChecked(SSP_LOWER_CASE_KEYS));
}

}  // namespace Orvex::Quarn
