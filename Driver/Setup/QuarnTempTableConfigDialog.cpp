#include "Driver/Setup/QuarnTempTableConfigDialog.h"

#include <iterator>

#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnStoredNumber.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Quarn {

namespace {

constexpr int TEMP_TABLE_DIR = 1067;
constexpr int TEMP_TABLE_TTL = 1068;
constexpr int TEMP_TABLE_ENABLE = 1082;
constexpr int TEMP_TABLE_HOST = 1100;
constexpr int TEMP_TABLE_PORT = 1101;
constexpr int TEMP_TABLE_USER = 1102;
constexpr int TEMP_TABLE_EDITS[] = {TEMP_TABLE_HOST, TEMP_TABLE_DIR, TEMP_TABLE_USER, TEMP_TABLE_PORT,
                                    TEMP_TABLE_TTL};

constexpr int TEMP_TABLE_DRIVER_WIDE_NOTE = 1136;

constexpr QuarnSubDialog::ShownSetting TEMP_TABLE_SHOWN[] = {
    {1131, QuarnDSNConfiguration::WEB_HDFS_HOST},
    {1132, QuarnDSNConfiguration::WEB_HDFS_PORT},
    {1133, QuarnDSNConfiguration::HDFS_USER},
    {1134, QuarnDSNConfiguration::HDFS_TEMP_TABLE_DIR},
    {1135, QuarnDSNConfiguration::TEMP_TABLE_TTL},
    {TEMP_TABLE_ENABLE, QuarnDSNConfiguration::ENABLE_TEMP_TABLE},
};

constexpr uint16_t TEMP_TABLE_DEFAULT_PORT = 50070;
constexpr uint32_t TEMP_TABLE_DEFAULT_TTL = 10;

Support::orvex_wstring TextOrDefault(const Support::orvex_wstring& text, const char16_t* fallback) {
    return text.GetLength() > 0 ? text : Support::orvex_wstring(fallback);
}

}  // namespace

intptr_t QuarnTempTableConfigDialog::Show(Platform::WindowHandle owner) {
    return RunSubDialog(DriverSupport::DSDialogTemplates::TEMP_TABLE, owner);
}

void QuarnTempTableConfigDialog::Initialize() {
    if (!m_editAll) {
        m_window->EnableItem(TEMP_TABLE_ENABLE, false);
        for (int id : TEMP_TABLE_EDITS) {
            m_window->EnableItem(id, false);
        }
        return;
    }
    const QuarnDSNConfiguration& configuration = *m_configuration;
    CheckFromFlag(TEMP_TABLE_ENABLE, configuration.GetEnableTempTable());
    DriverSupport::SetDlgItemWText(*m_window, TEMP_TABLE_HOST, configuration.GetWebHDFSHost());
    m_window->SetItemInt(TEMP_TABLE_PORT,
                         ReadStoredNumber(&Support::NumberConverter::ConvertWStringToUInt16,
                                          configuration.GetWebHDFSPort(), TEMP_TABLE_DEFAULT_PORT));
    DriverSupport::SetDlgItemWText(*m_window, TEMP_TABLE_DIR,
                                   TextOrDefault(configuration.GetHDFSTempTableDir(), u"/tmp/orvex"));
    DriverSupport::SetDlgItemWText(*m_window, TEMP_TABLE_USER,
                                   TextOrDefault(configuration.GetHDFSUser(), u"hdfs"));
    m_window->SetItemInt(TEMP_TABLE_TTL,
                         ReadStoredNumber(&Support::NumberConverter::ConvertWStringToUInt32,
                                          configuration.GetTempTableTTL(), TEMP_TABLE_DEFAULT_TTL));
    UpdateControlStates();
    MarkDriverWideSettings(TEMP_TABLE_SHOWN, std::size(TEMP_TABLE_SHOWN), TEMP_TABLE_DRIVER_WIDE_NOTE);
}

bool QuarnTempTableConfigDialog::OnCommand(int id, int code) {
    if (id != TEMP_TABLE_ENABLE || code != Platform::BN_CLICKED) {
        return false;
    }
    UpdateControlStates();
    return true;
}

void QuarnTempTableConfigDialog::UpdateControlStates() {
    const bool enabled = m_window->IsItemChecked(TEMP_TABLE_ENABLE);
    for (int id : TEMP_TABLE_EDITS) {
        m_window->EnableItem(id, enabled);
    }
}

void QuarnTempTableConfigDialog::DoOkAction() {
    // A dialog that showed nothing has nothing to store.
    if (!m_editAll) {
        return;
    }
    // A value left as shown stays as it is, absent or driver-wide.
    SetFlagIfChanged(TEMP_TABLE_ENABLE, QuarnDSNConfiguration::ENABLE_TEMP_TABLE);
    if (!m_window->IsItemChecked(TEMP_TABLE_ENABLE)) {
        return;
    }
    SetTextIfChanged(QuarnDSNConfiguration::WEB_HDFS_HOST,
                     DriverSupport::GetTrimmedDlgItemText(*m_window, TEMP_TABLE_HOST));
    SetTextIfChanged(QuarnDSNConfiguration::HDFS_TEMP_TABLE_DIR,
                     DriverSupport::GetTrimmedDlgItemText(*m_window, TEMP_TABLE_DIR));
    SetTextIfChanged(QuarnDSNConfiguration::HDFS_USER,
                     DriverSupport::GetTrimmedDlgItemText(*m_window, TEMP_TABLE_USER));
    const uint32_t port = m_window->GetItemInt(TEMP_TABLE_PORT, nullptr);
    SetTextIfChanged(QuarnDSNConfiguration::WEB_HDFS_PORT,
                     Support::NumberConverter::ConvertUInt32ToWString(
                         port <= UINT16_MAX ? port : TEMP_TABLE_DEFAULT_PORT));
    SetTextIfChanged(
        QuarnDSNConfiguration::TEMP_TABLE_TTL,
        Support::NumberConverter::ConvertUInt32ToWString(m_window->GetItemInt(TEMP_TABLE_TTL, nullptr)));
}

}  // namespace Orvex::Quarn
