#include "DriverSupport/DSLoggingDialog.h"

#include <string>

#include "DSI/DSILog.h"
#include "DriverSupport/DSDSNConfiguration.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DriverSupport {

namespace {

constexpr const char* LOGGING_NAMESPACE = "Orvex::DriverSupport";
constexpr const char* LOGGING_CLASS = "DSLoggingDialog";

constexpr int LOGGING_NAMESPACE_EDIT = 8012;
constexpr int LOGGING_PATH_EDIT = 8013;
constexpr int LOGGING_LEVEL_BOX = 8014;
constexpr int LOGGING_REFUSAL = 8018;

// Index = level number.
constexpr const char16_t* LOGGING_LEVELS[] = {u"LOG_OFF",  u"LOG_FATAL", u"LOG_ERROR", u"LOG_WARNING",
                                              u"LOG_INFO", u"LOG_DEBUG", u"LOG_TRACE"};

// Control (0 for the caption) and its string-table text.
constexpr int LOGGING_TEXTS[][2] = {{0, 9124},    {8015, 9125}, {8016, 9126},
                                    {8017, 9127}, {1, 9114},    {2, 9115}};

// OK stays disabled while the driver could not log as chosen, and the dialog says why.
void UpdateOkButton(Platform::DialogWindow& window) {
    const bool off = window.GetCurSel(LOGGING_LEVEL_BOX) == 0;
    const bool acceptable = off || GetTrimmedDlgItemText(window, LOGGING_PATH_EDIT).GetLength() > 0;
    window.EnableItem(Platform::IDOK, acceptable);
    window.SetItemText(
        LOGGING_REFUSAL,
        acceptable ? std::u16string() : std::u16string(u"A log level other than LOG_OFF needs a log path."));
}

void UpdateControls(Platform::DialogWindow& window) {
    const bool on = window.GetCurSel(LOGGING_LEVEL_BOX) != 0;
    window.EnableItem(LOGGING_PATH_EDIT, on);
    window.EnableItem(LOGGING_NAMESPACE_EDIT, on);
    UpdateOkButton(window);
}

void Initialize(Platform::DialogWindow& window, DSDSNConfiguration& store) {
    store.GetLog().LogFunctionEntrance(LOGGING_NAMESPACE, LOGGING_CLASS, "Initialize");
    CenterDialog(window);
    for (const auto& [id, textId] : LOGGING_TEXTS) {
        const std::u16string text = LoadResourceString(textId).GetAsWString();
        if (id == 0) {
            window.SetCaption(text);
        } else {
            window.SetItemText(id, text);
        }
    }
    window.ResetContent(LOGGING_LEVEL_BOX);
    for (const char16_t* level : LOGGING_LEVELS) {
        window.AddString(LOGGING_LEVEL_BOX, level);
    }
    window.SetCurSel(LOGGING_LEVEL_BOX,
                     DSI::DSILog::ParseLogLevel(store.GetLogLevel().GetAsEncodedString(Support::ENC_UTF8)));
    SetDlgItemWText(window, LOGGING_PATH_EDIT, store.GetLogPath());
    SetDlgItemWText(window, LOGGING_NAMESPACE_EDIT, store.GetLogNamespace());
    UpdateControls(window);
}

void DoOkAction(Platform::DialogWindow& window, DSDSNConfiguration& store) {
    store.GetLog().LogFunctionEntrance(LOGGING_NAMESPACE, LOGGING_CLASS, "DoOkAction");
    store.SetLogLevel(Support::NumberConverter::ConvertInt32ToWString(window.GetCurSel(LOGGING_LEVEL_BOX)));
    store.SetLogPath(GetTrimmedDlgItemText(window, LOGGING_PATH_EDIT));
    store.SetLogNamespace(GetTrimmedDlgItemText(window, LOGGING_NAMESPACE_EDIT));
    window.EndDialog(1);
}

}  // namespace

bool DSLoggingDialog::Show(Platform::WindowHandle parent, DSDSNConfiguration& store) {
    store.GetLog().LogFunctionEntrance(LOGGING_NAMESPACE, LOGGING_CLASS, "Show");
    const intptr_t result = Platform::DialogHost::DialogBox(
        *DSDialogTemplates::Find(DSDialogTemplates::LOGGING), parent,
        MakeCommandHandler([&store](Platform::DialogWindow& window) { Initialize(window, store); },
                           [&store](Platform::DialogWindow& window, int id, int code) {
                               if (id == Platform::IDOK) {
                                   DoOkAction(window, store);
                                   return true;
                               }
                               if (id == Platform::IDCANCEL) {
                                   store.GetLog().LogFunctionEntrance(LOGGING_NAMESPACE, LOGGING_CLASS,
                                                                      "DoCancelAction");
                                   window.EndDialog(0);
                                   return true;
                               }
                               if ((id == LOGGING_PATH_EDIT || id == LOGGING_NAMESPACE_EDIT) &&
                                   code == Platform::EN_CHANGE) {
                                   UpdateOkButton(window);
                                   return true;
                               }
                               if (id == LOGGING_LEVEL_BOX && code == Platform::CBN_SELCHANGE) {
                                   UpdateControls(window);
                                   return true;
                               }
                               return false;
                           }));
    // -1 (no dialog) is not a confirmation.
    return result > 0;
}

}  // namespace Orvex::DriverSupport
