#include "Driver/Setup/QuarnTempTableConfigDialog.h"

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
    QuarnDSNConfiguration& configuration = *m_configuration;
    configuration.SetEnableTempTable(FlagFromCheck(TEMP_TABLE_ENABLE));
    if (!m_window->IsItemChecked(TEMP_TABLE_ENABLE)) {
        return;
    }
    configuration.SetWebHDFSHost(DriverSupport::GetTrimmedDlgItemText(*m_window, TEMP_TABLE_HOST));
    configuration.SetHDFSTempTableDir(DriverSupport::GetTrimmedDlgItemText(*m_window, TEMP_TABLE_DIR));
    configuration.SetHDFSUser(DriverSupport::GetTrimmedDlgItemText(*m_window, TEMP_TABLE_USER));
    const uint32_t port = m_window->GetItemInt(TEMP_TABLE_PORT, nullptr);
    configuration.SetWebHDFSPort(Support::NumberConverter::ConvertUInt32ToWString(
        port <= UINT16_MAX ? port : TEMP_TABLE_DEFAULT_PORT));
    configuration.SetTempTableTTL(
        Support::NumberConverter::ConvertUInt32ToWString(m_window->GetItemInt(TEMP_TABLE_TTL, nullptr)));
}

}  // namespace Orvex::Quarn
