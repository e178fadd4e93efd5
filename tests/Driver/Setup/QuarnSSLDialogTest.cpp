#include "Driver/Setup/QuarnSSLDialog.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::Quarn {
namespace {

using DriverSupport::DSDialogTemplates;
using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;

constexpr int kSslEnable = 1107;
constexpr int kSslMismatch = 1056;
constexpr int kSslSelfSigned = 1116;
constexpr int kSslTrusted = 1057;
constexpr int kSslTwoWay = 1103;
constexpr int kSslClientCert = 1105;
constexpr int kSslClientKey = 1110;
constexpr int kSslPassword = 1113;
constexpr int kSslSave = 1115;

std::string SslUtf8(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

// The controls a person can use.
std::set<int> SslUsable(const DialogWindow& window) {
    std::set<int> usable;
    for (int id : {1, 2, 1056, 1057, 1058, 1103, 1105, 1107, 1108, 1110, 1111, 1113, 1115, 1116}) {
        if (window.IsItemEnabled(id)) {
            usable.insert(id);
        }
    }
    return usable;
}

class QuarnSSLDialogTest : public ::testing::Test {
protected:
    QuarnSSLDialogTest() {
        m_configuration.SetSSL(orvex_wstring(u"1"));
        m_configuration.SetCAIssuedCertNamesMismatch(orvex_wstring(u"1"));
        m_configuration.SetAllowSelfSignedServerCert(orvex_wstring(u"1"));
        m_configuration.SetTrustedCerts(orvex_wstring(u"/etc/ca.pem"));
        m_configuration.SetTwoWaySSL(orvex_wstring(u"0"));
    }

    void Run(int32_t authMech, const std::function<void(DialogWindow&)>& script,
             bool connectionDialog = false, bool editAll = true) {
        m_host.SetScript(DSDialogTemplates::SSL_OPTIONS, script);
        QuarnSSLDialog dialog(m_configuration, authMech, connectionDialog);
        dialog.SetEditAll(editAll);
        dialog.Show(nullptr);
    }

    std::string TlsSettings() const {
        return SslUtf8(m_configuration.GetSSL()) + "|" +
               SslUtf8(m_configuration.GetCAIssuedCertNamesMismatch()) + "|" +
               SslUtf8(m_configuration.GetAllowSelfSignedServerCert()) + "|" +
               SslUtf8(m_configuration.GetTrustedCerts());
    }

    SparkODBC::Testing::LogLineRecorder m_log{Support::LOG_OFF};
    QuarnDSNConfiguration m_configuration{m_log};
    ScriptedDialogHost m_host;
};

TEST_F(QuarnSSLDialogTest, MechanismsDecideTlsAndTheAllowances) {
    const struct {
        int32_t authMech;
        bool ssl;
        bool sslUsable;
        bool allowancesChecked;
        bool allowancesUsable;
        const char* afterOk;
    } cases[] = {
        {3, true, true, true, true, "1|1|1|/etc/ca.pem"},
        // A switch the mechanism forces is not the user's choice: the stored SSL stays.
        {2, false, false, true, false, "1|1|1|/etc/ca.pem"},
        {5, false, false, true, false, "1|1|1|/etc/ca.pem"},
        {6, true, false, false, false, "1|0|0|/etc/ca.pem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authMech);
        m_configuration.SetCAIssuedCertNamesMismatch(orvex_wstring(u"1"));
        m_configuration.SetAllowSelfSignedServerCert(orvex_wstring(u"1"));
        m_configuration.SetSSL(orvex_wstring(u"1"));
        Run(c.authMech, [&](DialogWindow& window) {
            EXPECT_EQ(c.ssl, window.IsItemChecked(kSslEnable));
            EXPECT_EQ(c.sslUsable, window.IsItemEnabled(kSslEnable));
            EXPECT_EQ(c.allowancesChecked, window.IsItemChecked(kSslMismatch));
            EXPECT_EQ(c.allowancesChecked, window.IsItemChecked(kSslSelfSigned));
            EXPECT_EQ(c.allowancesUsable, window.IsItemEnabled(kSslMismatch));
            EXPECT_EQ(c.allowancesUsable, window.IsItemEnabled(kSslSelfSigned));
            window.UserClick(Platform::IDOK);
        });
        EXPECT_EQ(c.afterOk, TlsSettings());
    }
}

TEST_F(QuarnSSLDialogTest, TwoWayTlsNeedsBothClientFilesAndKeepsThePasswordAsTyped) {
    Run(3, [&](DialogWindow& window) {
        EXPECT_EQ((std::set<int>{1, 2, 1056, 1057, 1058, 1103, 1107, 1116}), SslUsable(window));
        window.UserClick(kSslTwoWay);
        EXPECT_FALSE(window.IsItemEnabled(Platform::IDOK));
        // A disabled OK says why.
        EXPECT_EQ("Two-way SSL needs a client certificate file and its private key file.",
                  SslUtf8(window.GetItemText(1118)));
        window.UserType(kSslClientCert, u"c");
        EXPECT_FALSE(window.IsItemEnabled(Platform::IDOK));
        window.UserType(kSslClientKey, u"k");
        EXPECT_TRUE(window.IsItemEnabled(Platform::IDOK));
        EXPECT_EQ("", SslUtf8(window.GetItemText(1118)));
        window.UserType(kSslClientCert, u"");
        EXPECT_FALSE(window.IsItemEnabled(Platform::IDOK));
        window.UserType(kSslClientCert, u" /client.pem ");
        window.UserType(kSslPassword, u"  pass word ");
        window.UserClick(kSslSave);
        // Unchecking TLS leaves nothing but the switch, OK and Cancel.
        window.UserClick(kSslEnable);
        EXPECT_EQ((std::set<int>{1, 2, 1107}), SslUsable(window));
        window.UserClick(kSslEnable);
        EXPECT_TRUE(window.UserClick(Platform::IDOK));
    });
    EXPECT_EQ("1", SslUtf8(m_configuration.GetTwoWaySSL()));
    EXPECT_EQ("/client.pem", SslUtf8(m_configuration.GetClientCert()));
    EXPECT_EQ("k", SslUtf8(m_configuration.GetClientPrivateKey()));
    EXPECT_EQ("  pass word ", SslUtf8(m_configuration.GetClientPrivateKeyPassword()));
    EXPECT_TRUE(m_configuration.GetSaveClientKeyPassword());
}

TEST_F(QuarnSSLDialogTest, ThePromptAndEditAllOffLockWhatTheyMayNotChange) {
    m_configuration.SetTwoWaySSL(orvex_wstring(u"1"));
    m_configuration.SetClientCert(orvex_wstring(u"c"));
    m_configuration.SetClientPrivateKey(orvex_wstring(u"k"));
    m_configuration.SetSaveClientKeyPassword(true);
    const struct {
        const char* name;
        bool connectionDialog;
        bool editAll;
        std::set<int> usable;
    } cases[] = {
        {"prompt", true, true, {1, 2, 1056, 1057, 1058, 1103, 1105, 1107, 1108, 1110, 1111, 1113, 1116}},
        {"edit-all off", false, false, {1, 2, 1105, 1107, 1108, 1110, 1111}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(
            3,
            [&](DialogWindow& window) {
                EXPECT_EQ(c.usable, SslUsable(window));
                EXPECT_TRUE(window.IsItemChecked(kSslSave));
                // Unchecked behind the person's back: only the prompt must not read the box.
                window.CheckItem(kSslSave, false);
                window.UserClick(Platform::IDOK);
            },
            c.connectionDialog, c.editAll);
        EXPECT_EQ(c.connectionDialog, m_configuration.GetSaveClientKeyPassword());
        m_configuration.SetSaveClientKeyPassword(true);
    }
}

TEST_F(QuarnSSLDialogTest, ShowsTheBundledCertificatesOnlyWhenTheFileIsThere) {
    const std::string bundled = SparkODBC::QuarnUtils::GetDefaultTrustedCertsPath();
    ASSERT_NE(0, access(bundled.c_str(), F_OK)) << bundled << " must not exist before the test";
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) {
            std::ofstream(bundled) << "\n";
        }
        m_configuration.SetTrustedCerts(orvex_wstring(u""));
        std::string shown;
        Run(3, [&](DialogWindow& window) {
            shown = SslUtf8(window.GetItemText(kSslTrusted));
            window.UserClick(Platform::IDOK);
        });
        if (present) {
            unlink(bundled.c_str());
        }
        EXPECT_EQ(present ? bundled : "", shown);
        EXPECT_EQ(present ? bundled : "", SslUtf8(m_configuration.GetTrustedCerts()));
    }
}

TEST_F(QuarnSSLDialogTest, ABrowseButtonTakesThePickedFileAndACancelledChooserKeepsTheBox) {
    m_host.QueueFile(u"/picked/ca.pem");
    Run(3, [&](DialogWindow& window) {
        EXPECT_TRUE(window.UserClick(1058));
        EXPECT_EQ(u"/picked/ca.pem", window.GetItemText(kSslTrusted));
        // No file queued: the chooser is cancelled.
        EXPECT_TRUE(window.UserClick(1058));
        EXPECT_EQ(u"/picked/ca.pem", window.GetItemText(kSslTrusted));
        window.UserClick(kSslTwoWay);
        window.UserType(kSslClientKey, u"k");
        m_host.QueueFile(u"/picked/client.pem");
        EXPECT_TRUE(window.UserClick(1108));
        // The picked file fills the box, and OK follows.
        EXPECT_TRUE(window.IsItemEnabled(Platform::IDOK));
        window.UserClick(Platform::IDOK);
    });
    EXPECT_EQ("/picked/ca.pem", SslUtf8(m_configuration.GetTrustedCerts()));
    EXPECT_EQ("/picked/client.pem", SslUtf8(m_configuration.GetClientCert()));
}

TEST_F(QuarnSSLDialogTest, OpensOnTheMechanismTheMainDialogShows) {
    m_configuration.SetSparkServerType(orvex_wstring(u"3"));
    m_configuration.SetAuthMech(orvex_wstring(u"3"));
    m_configuration.SetThriftTransport(orvex_wstring(u"1"));
    m_configuration.SetHost(orvex_wstring(u"h"));
    m_configuration.SetPort(orvex_wstring(u"10000"));
    m_host.SetScript(DSDialogTemplates::SSL_OPTIONS, [](DialogWindow& window) {
        EXPECT_FALSE(window.IsItemEnabled(kSslEnable));
        EXPECT_FALSE(window.IsItemChecked(kSslEnable));
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [](DialogWindow& window) {
        EXPECT_TRUE(window.UserSelectText(QuarnMainDialogIds::AUTH_MECH, GetAuthMechName(2)));
        EXPECT_TRUE(window.UserClick(QuarnMainDialogIds::SSL_OPTIONS));
        window.UserCancel();
    });
    QuarnConfigurationDialog main(m_configuration, orvex_wstring(u"DSN Setup"));
    main.Show(nullptr);
    // The switch was the mechanism's, not the user's: SSL stays as stored.
    EXPECT_EQ("1", SslUtf8(m_configuration.GetSSL()));
}

}  // namespace
}  // namespace Orvex::Quarn
