#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnHttpSettingList.h"
#include "Driver/Core/QuarnSspSettingList.h"
#include "Driver/Setup/HttpPropertiesDialog.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/ServerSidePropertiesDialog.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::Quarn {
namespace {

using DriverSupport::DSDialogTemplates;
using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;

constexpr int kSspApply = 1078;
constexpr int kSspLowerCase = 1085;

std::string PropertiesUtf8(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

TEST(ServerSidePropertiesDialog, ShowsTheApplyOptionByServerTypeAndStoresItOnlyWhereItApplies) {
    const struct {
        const char* name;
        bool hiveServer2;
        const char16_t* stored;
        bool visible;
        bool enabled;
        bool checked;
        const char* afterClickAndOk;
    } cases[] = {
        {"HiveServer2, stored 0", true, u"0", true, true, false, "1"},
        {"HiveServer2, stored no reads as off", true, u"no", true, true, false, "1"},
        {"HiveServer2, stored junk is no value: on", true, u"maybe", true, true, true, "0"},
        {"not HiveServer2: checked, disabled, unchanged", false, u"0", true, false, true, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SparkODBC::Testing::LogLineRecorder log{Support::LOG_OFF};
        QuarnDSNConfiguration set(log);
        set.SetApplySSPWithQueries(orvex_wstring(c.stored));
        set.SetLCaseSspKeyName(orvex_wstring(u"0"));
        ScriptedDialogHost host;
        host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_EQ(c.visible, window.IsItemVisible(kSspApply));
            EXPECT_EQ(c.enabled, window.IsItemEnabled(kSspApply));
            EXPECT_EQ(c.checked, window.IsItemChecked(kSspApply));
            EXPECT_FALSE(window.IsItemChecked(kSspLowerCase));
            window.UserClick(kSspApply);
            window.UserClick(kSspLowerCase);
            window.UserClick(Platform::IDOK);
        });
        ServerSidePropertiesDialog dialog(set, c.hiveServer2);
        EXPECT_EQ(1, dialog.Show(nullptr));
        EXPECT_EQ(c.afterClickAndOk, PropertiesUtf8(set.GetApplySSPWithQueries()));
        EXPECT_EQ("1", PropertiesUtf8(set.GetLCaseSspKeyName()));
    }
}

// A refused pair keeps OK disabled and says why under the fields.
TEST(HttpPropertiesDialog, TakesOnlyTokenHeaderNamesAndStoresTheTrimmedPath) {
    const std::string tokenRule = "A header name takes letters, digits and !#$%&'*+-.^_`|~ only.";
    const std::string lengthRule =
        "Too long to be stored: key and value take 1219 bytes in odbc.ini, which "
        "holds at most 999 on a line.";
    const struct {
        std::u16string name;
        std::u16string value;
        std::string refusal;
    } cases[] = {
        {u"X-Request-Id", u"v", ""},
        {u"a!#$%&'*+-.^_`|~9", u"v", ""},
        {u"X Request", u"v", tokenRule},
        {u"X-Id:", u"v", tokenRule},
        {u"Caf\u00e9", u"v", tokenRule},
        {u"(x)", u"v", tokenRule},
        {u"X-Long", std::u16string(1200, u'v'), lengthRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PropertiesUtf8(orvex_wstring(c.name)));
        const bool accepted = c.refusal.empty();
        SparkODBC::Testing::LogLineRecorder log{Support::LOG_OFF};
        QuarnDSNConfiguration configuration(log);
        configuration.SetHTTPPath(orvex_wstring(u"old"));
        ScriptedDialogHost host;
        host.SetScript(DSDialogTemplates::EDIT_PROPERTY, [&](DialogWindow& window) {
            EXPECT_EQ(u"Custom HTTP Header", window.GetItemText(1049));
            window.UserType(1050, c.name);
            window.UserType(1051, c.value);
            EXPECT_EQ(c.refusal, PropertiesUtf8(orvex_wstring(window.GetItemText(1052))));
            EXPECT_EQ(accepted, window.UserClick(Platform::IDOK));
            if (!accepted) {
                window.UserCancel();
            }
        });
        host.SetScript(DSDialogTemplates::HTTP_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_EQ(u"old", window.GetItemText(1002));
            window.UserType(1002, u" /cliservice ");
            window.UserClick(1080);
            window.UserClick(Platform::IDOK);
        });
        HttpPropertiesDialog dialog(configuration);
        dialog.Show(nullptr);
        EXPECT_EQ("/cliservice", PropertiesUtf8(configuration.GetHTTPPath()));
        EXPECT_EQ(accepted ? 1u : 0u, configuration.GetHttpPropertySet().GetEntries().size());
    }
}

TEST(QuarnConfigurationDialogSubDialogs, HttpAndLoggingButtonsEditTheConfigurationInMemory) {
    SparkODBC::Testing::LogLineRecorder log{Support::LOG_OFF};
    QuarnDSNConfiguration configuration(log);
    configuration.SetSparkServerType(orvex_wstring(u"3"));
    configuration.SetAuthMech(orvex_wstring(u"0"));
    configuration.SetThriftTransport(orvex_wstring(u"2"));
    configuration.SetHost(orvex_wstring(u"h"));
    configuration.SetPort(orvex_wstring(u"10000"));
    ScriptedDialogHost host;
    host.SetScript(DSDialogTemplates::EDIT_PROPERTY, [](DialogWindow& window) {
        window.UserType(1050, u"X-Trace");
        window.UserType(1051, u"on");
        window.UserClick(Platform::IDOK);
    });
    host.SetScript(DSDialogTemplates::HTTP_PROPERTIES, [](DialogWindow& window) {
        window.UserClick(1080);
        window.UserClick(Platform::IDOK);
    });
    host.SetScript(DSDialogTemplates::LOGGING, [](DialogWindow& window) {
        window.UserSelect(8014, 0);
        window.UserClick(Platform::IDOK);
    });
    host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [](DialogWindow& window) {
        EXPECT_TRUE(window.UserClick(QuarnMainDialogIds::HTTP_OPTIONS));
        EXPECT_TRUE(window.UserClick(QuarnMainDialogIds::LOGGING_OPTIONS));
        window.UserCancel();
    });
    QuarnConfigurationDialog dialog(configuration, orvex_wstring(u"DSN Setup"));
    EXPECT_EQ(0, dialog.Show(nullptr));
    EXPECT_EQ("on",
              PropertiesUtf8(configuration.GetHttpPropertySet().GetEntries()[orvex_wstring(u"X-Trace")]));
    EXPECT_EQ("0", PropertiesUtf8(configuration.GetDsnSettingsStore().GetLogLevel()));
}

}  // namespace
}  // namespace Orvex::Quarn
