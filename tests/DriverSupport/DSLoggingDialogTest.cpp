#include "DriverSupport/DSLoggingDialog.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "DriverSupport/DSDSNConfiguration.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::DriverSupport {
namespace {

using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using SparkODBC::Testing::LogLineRecorder;
using Support::orvex_wstring;

constexpr int kNamespace = 8012;
constexpr int kPath = 8013;
constexpr int kLevel = 8014;
constexpr int kRefusal = 8018;
constexpr char16_t kPathMissing[] = u"A log level other than LOG_OFF needs a log path.";

std::string LoggingUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

TEST(DSLoggingDialog, OpensOnTheStoredLevelWithTheStringTableTexts) {
    const struct {
        const char16_t* stored;
        int selected;
    } cases[] = {{u"LOG_DEBUG", 5}, {u"5", 5}, {u"9", 6}, {u"debug", 5}, {u"verbose", 0}, {u"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(LoggingUtf8(orvex_wstring(c.stored)));
        LogLineRecorder log;
        DSDSNConfiguration store(log);
        store.SetLogLevel(orvex_wstring(c.stored));
        store.SetLogPath(orvex_wstring(u"/var/log"));
        ScriptedDialogHost host;
        host.SetScript(DSDialogTemplates::LOGGING, [&](DialogWindow& window) {
            EXPECT_EQ(u"Logging Options", window.GetCaption());
            EXPECT_EQ(7, window.GetCount(kLevel));
            EXPECT_EQ(c.selected, window.GetCurSel(kLevel));
            EXPECT_EQ(c.selected != 0, window.IsItemEnabled(kPath));
            EXPECT_EQ(u"/var/log", window.GetItemText(kPath));
            window.UserCancel();
        });
        EXPECT_FALSE(DSLoggingDialog::Show(nullptr, store));
        EXPECT_EQ(LoggingUtf8(orvex_wstring(c.stored)), LoggingUtf8(store.GetLogLevel()));
    }
}

TEST(DSLoggingDialog, EnablesOkForLogOffOrAPathAndStoresOnOkOnly) {
    const struct {
        const char* name;
        int level;
        std::u16string path;
        bool okEnabled;
        bool confirm;
        std::string expected;  // level|path|namespace after the dialog
    } cases[] = {
        {"off with an empty path", 0, u"", true, true, "0||ns"},
        {"debug with a blank path", 5, u"   ", false, true, "9|/old|old"},
        {"trace with a path", 6, u" /logs ", true, true, "6|/logs|ns"},
        {"Cancel", 6, u"/logs", true, false, "9|/old|old"},
    };
    // A disabled OK always says why.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogLineRecorder log;
        DSDSNConfiguration store(log);
        store.SetLogLevel(orvex_wstring(u"9"));
        store.SetLogPath(orvex_wstring(u"/old"));
        store.SetLogNamespace(orvex_wstring(u"old"));
        ScriptedDialogHost host;
        bool okEnabled = !c.okEnabled;
        host.SetScript(DSDialogTemplates::LOGGING, [&](DialogWindow& window) {
            window.UserType(kNamespace, u" ns ");
            window.UserType(kPath, c.path);
            EXPECT_TRUE(window.UserSelect(kLevel, c.level));
            EXPECT_EQ(c.level != 0, window.IsItemEnabled(kPath));
            EXPECT_EQ(c.level != 0, window.IsItemEnabled(kNamespace));
            okEnabled = window.IsItemEnabled(Platform::IDOK);
            EXPECT_EQ(c.okEnabled ? u"" : std::u16string(kPathMissing), window.GetItemText(kRefusal));
            if (!c.confirm || !window.UserClick(Platform::IDOK)) {
                window.UserCancel();
            }
        });
        EXPECT_EQ(c.confirm && c.okEnabled, DSLoggingDialog::Show(nullptr, store));
        EXPECT_EQ(c.okEnabled, okEnabled);
        EXPECT_EQ(c.expected, LoggingUtf8(store.GetLogLevel()) + "|" + LoggingUtf8(store.GetLogPath()) + "|" +
                                  LoggingUtf8(store.GetLogNamespace()));
    }
}

// The store may hold a level without a path (written by hand, or by another program): the dialog opens
// refusing OK and says what is missing, until a path is typed.
TEST(DSLoggingDialog, AStoredLevelWithoutAPathSaysWhatIsMissing) {
    LogLineRecorder log;
    DSDSNConfiguration store(log);
    store.SetLogLevel(orvex_wstring(u"LOG_DEBUG"));
    ScriptedDialogHost host;
    host.SetScript(DSDialogTemplates::LOGGING, [](DialogWindow& window) {
        EXPECT_FALSE(window.IsItemEnabled(Platform::IDOK));
        EXPECT_TRUE(window.IsItemVisible(kRefusal));
        EXPECT_EQ(kPathMissing, window.GetItemText(kRefusal));
        window.UserType(kPath, u"/logs");
        EXPECT_EQ(u"", window.GetItemText(kRefusal));
        EXPECT_TRUE(window.UserClick(Platform::IDOK));
    });
    EXPECT_TRUE(DSLoggingDialog::Show(nullptr, store));
    EXPECT_EQ("/logs", LoggingUtf8(store.GetLogPath()));
}

}  // namespace
}  // namespace Orvex::DriverSupport
