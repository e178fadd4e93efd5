#include "Driver/Setup/QuarnConfigurationDialog.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/Installer.h"
#include "Platform/PrivateOdbcIni.h"
#include "Platform/ScriptedDialogHost.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::Quarn {
namespace {

namespace Ids = QuarnMainDialogIds;
using Platform::DialogWindow;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;

constexpr int kMainTemplate = DriverSupport::DSDialogTemplates::DSN_CONFIGURATION;
// A template of our own that adds the discovery controls to the main one.
constexpr int kDiscoveryTemplate = 101;

std::string MainUtf8(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string MainUtf8(const std::u16string& text) {
    return MainUtf8(orvex_wstring(text));
}

// The entries of a box, joined by commas.
std::string BoxEntries(const DialogWindow& window, int id) {
    std::string joined;
    for (int i = 0; i < window.GetCount(id); ++i) {
        joined += (i == 0 ? "" : ",") + MainUtf8(window.GetLBText(id, i));
    }
    return joined;
}

// Every control of the window that is disabled, of those a rule may touch.
std::set<int> DisabledControls(const DialogWindow& window) {
    std::set<int> disabled;
    for (int id : {Ids::OK,
                   Ids::CANCEL,
                   Ids::DSN_NAME,
                   Ids::DESCRIPTION,
                   Ids::TEST,
                   Ids::HOST,
                   Ids::DATABASE,
                   Ids::ADVANCED_OPTIONS,
                   Ids::PORT,
                   Ids::SERVER_TYPE,
                   Ids::AUTH_MECH,
                   Ids::KRB_REALM,
                   Ids::KRB_HOST_FQDN,
                   Ids::KRB_SERVICE_NAME,
                   Ids::USER_NAME,
                   Ids::PASSWORD,
                   Ids::DELEGATION_UID,
                   Ids::DISCOVERY_MODE,
                   Ids::ZK_NAMESPACE,
                   Ids::THRIFT_TRANSPORT,
                   Ids::SSL_OPTIONS,
                   Ids::HTTP_OPTIONS,
                   Ids::SAVE_PASSWORD,
                   Ids::LOGGING_OPTIONS}) {
        if (window.HasControl(id) && !window.IsItemEnabled(id)) {
            disabled.insert(id);
        }
    }
    return disabled;
}

// The main template with the discovery box and the namespace field.
const Platform::DialogTemplate& DiscoveryTemplate() {
    static const std::vector<Platform::DialogControlTemplate> s_controls = [] {
        const Platform::DialogTemplate& main = *DriverSupport::DSDialogTemplates::Find(kMainTemplate);
        std::vector<Platform::DialogControlTemplate> controls(main.controls,
                                                              main.controls + main.controlCount);
        controls.push_back({Ids::DISCOVERY_MODE, Platform::DialogControlKind::COMBO_BOX, nullptr,
                            Platform::STYLE_SORTED, 91, 400, 173, 60});
        controls.push_back({Ids::ZK_NAMESPACE, Platform::DialogControlKind::EDIT, nullptr,
                            Platform::STYLE_NONE, 91, 416, 173, 12});
        return controls;
    }();
    static const Platform::DialogTemplate s_template = {kDiscoveryTemplate, u"DSN Setup",     271, 440,
                                                        s_controls.data(),  s_controls.size()};
    return s_template;
}

// The main dialog on the discovery template, or (driverWide) as the driver-wide configuration shows
// it: template 1092 and no host or port to read. It also counts the state passes that reach OK.
class MainDialogUnderTest : public QuarnConfigurationDialog {
public:
    enum class Form { MAIN, DISCOVERY, DRIVER_WIDE };
    MainDialogUnderTest(QuarnDSNConfiguration& configuration, const orvex_wstring& title, Form form)
        : QuarnConfigurationDialog(configuration, title), m_form(form) {}

    intptr_t Show(Platform::WindowHandle parent) override {
        switch (m_form) {
        case Form::DISCOVERY:
            return RunDialog(DiscoveryTemplate(), parent);
        case Form::DRIVER_WIDE:
            return RunDialog(*DriverSupport::DSDialogTemplates::Find(
                                 DriverSupport::DSDialogTemplates::DRIVER_CONFIGURATION),
                             parent);
        default:
            return QuarnConfigurationDialog::Show(parent);
        }
    }
    int okStatePasses = 0;

protected:
    void ApplyControlState(int id) override {
        okStatePasses += id == Ids::OK ? 1 : 0;
        QuarnConfigurationDialog::ApplyControlState(id);
    }
    bool IsControlPresent(int id) override {
        return m_form != Form::DRIVER_WIDE || (id != Ids::HOST && id != Ids::PORT);
    }
    bool ReadHost() override { return m_form == Form::DRIVER_WIDE || QuarnConfigurationDialog::ReadHost(); }
    bool ReadPort(int32_t authMech) override {
        return m_form == Form::DRIVER_WIDE || QuarnConfigurationDialog::ReadPort(authMech);
    }

private:
    Form m_form;
};

struct MainDialogOptions {
    const char16_t* title = u"DSN Setup";
    bool dsnEditable = true;
    bool dsnRequired = true;
    bool editAll = true;
    MainDialogUnderTest::Form form = MainDialogUnderTest::Form::MAIN;
    bool newDsnOnly = false;
};

class QuarnConfigurationDialogTest : public ::testing::Test {
protected:
    // OK makes Save's checks, which encipher the password with the driver's pass phrase.
    QuarnConfigurationDialogTest() {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
        ResetConfiguration();
    }
    ~QuarnConfigurationDialogTest() override { Support::OrvexSettingReader::Destroy(); }

    void ResetConfiguration() {
        m_configuration.reset(new QuarnDSNConfiguration(m_log));
        QuarnDSNConfiguration& c = *m_configuration;
        c.SetSparkServerType(orvex_wstring(u"3"));
        c.SetAuthMech(orvex_wstring(u"3"));
        c.SetThriftTransport(orvex_wstring(u"1"));
        c.SetHost(orvex_wstring(u"server.example"));
        c.SetPort(orvex_wstring(u"10000"));
        c.SetUID(orvex_wstring(u"user"));
        c.SetPassword(orvex_wstring(u"secret"));
        c.SetSSL(orvex_wstring(u"0"));
    }
    QuarnDSNConfiguration& Configuration() { return *m_configuration; }

    // Runs the dialog with the script; what the script checks, it checks on the open window.
    intptr_t Run(const MainDialogOptions& options, std::function<void(DialogWindow&)> script,
                 int* okStatePasses = nullptr) {
        const int templateId = options.form == MainDialogUnderTest::Form::DISCOVERY ? kDiscoveryTemplate
                               : options.form == MainDialogUnderTest::Form::DRIVER_WIDE
                                   ? DriverSupport::DSDialogTemplates::DRIVER_CONFIGURATION
                                   : kMainTemplate;
        m_host.SetScript(templateId, std::move(script));
        MainDialogUnderTest dialog(Configuration(), orvex_wstring(options.title), options.form);
        dialog.SetDsnNameEditable(options.dsnEditable);
        dialog.SetDsnNameRequired(options.dsnRequired);
        dialog.SetEditAll(options.editAll);
        dialog.SetNewDsnOnly(options.newDsnOnly);
        const intptr_t result = dialog.Show(nullptr);
        m_missing = dialog.GetMissingFields();
        if (okStatePasses != nullptr) {
            *okStatePasses = dialog.okStatePasses;
        }
        return result;
    }

    SparkODBC::Testing::LogLineRecorder m_log{Support::LOG_OFF};
    std::unique_ptr<QuarnDSNConfiguration> m_configuration;
    ScriptedDialogHost m_host;
    std::vector<std::string> m_missing;
};

void PressCancel(DialogWindow& window) {
    ASSERT_TRUE(window.UserCancel());
}

TEST_F(QuarnConfigurationDialogTest, StoredSettingsOpenAsTheirNormalisedChoices) {
    // The mechanism shown, the SSL rule (-1 kept, else what a combined mechanism folds into it: a plain
    // one that rules TLS out does so at connect time, and leaves a driver-wide SSL alone), the transports
    // the mechanism keeps, the one it takes otherwise, and the transports listed.
    struct StoredMechanism {
        const char* stored;
        const char* shown;
        int ssl;
        const char* kept;
        const char* otherwise;
        const char* listed;
    };
    const StoredMechanism mechanisms[] = {
        {"0", "No Authentication", -1, "Binary,HTTP", "Binary", "Binary,HTTP"},
        {"1", "Kerberos", -1, "SASL,HTTP", "SASL", "HTTP,SASL"},
        {"2", "User Name", -1, "SASL", "SASL", "SASL"},
        {"3", "User Name and Password", -1, "Binary,SASL,HTTP", "", "Binary,HTTP,SASL"},
        {"4", "User Name and Password", 1, "SASL", "SASL", "Binary,HTTP,SASL"},
        {"5", "Windows Azure HDInsight Emulator", -1, "HTTP", "HTTP", "HTTP"},
        {"6", "Windows Azure HDInsight Service", -1, "HTTP", "HTTP", "HTTP"},
        {"7", "User Name and Password", 0, "HTTP", "HTTP", "Binary,HTTP,SASL"},
        {"8", "User Name and Password", 1, "HTTP", "HTTP", "Binary,HTTP,SASL"},
        {"9", "Kerberos", 0, "HTTP", "HTTP", "HTTP,SASL"},
        {"10", "Kerberos", 1, "HTTP", "HTTP", "HTTP,SASL"},
        // The product's default mechanism, User Name, for a number no entry carries or no number.
        {"11", "User Name", -1, "SASL", "SASL", "SASL"},
        {"x", "User Name", -1, "SASL", "SASL", "SASL"},
        {"", "User Name", -1, "SASL", "SASL", "SASL"},
    };
    const std::pair<const char*, const char*> transports[] = {
        {"0", "Binary"}, {"1", "SASL"}, {"2", "HTTP"}, {"7", "SASL"}, {"-1", "SASL"}};
    for (const StoredMechanism& mechanism : mechanisms) {
        for (const char* ssl : {"0", "1"}) {
            for (const auto& [storedTransport, parsed] : transports) {
                // Text that is no server type opens as the driver reads it: Spark Thrift Server.
                for (const char* serverType : {"x", "1"}) {
                    SCOPED_TRACE(std::string("AuthMech ") + mechanism.stored + ", SSL " + ssl +
                                 ", transport " + storedTransport + ", server type " + serverType);
                    ResetConfiguration();
                    Configuration().SetAuthMech(orvex_wstring(mechanism.stored));
                    Configuration().SetSSL(orvex_wstring(ssl));
                    Configuration().SetThriftTransport(orvex_wstring(storedTransport));
                    Configuration().SetSparkServerType(orvex_wstring(serverType));
                    const bool hiveServer1 = std::string(serverType) == "1";
                    const std::string kept = mechanism.kept;
                    const std::string expectedTransport =
                        (kept.find(parsed) != std::string::npos) ? parsed : mechanism.otherwise;
                    EXPECT_EQ(0, Run({}, [&](DialogWindow& window) {
                                  EXPECT_EQ(hiveServer1 ? "SharkServer (Shark 0.8.1 and earlier)"
                                                        : "SparkThriftServer (Spark 1.1 and later)",
                                            MainUtf8(window.GetItemText(Ids::SERVER_TYPE)));
                                  EXPECT_EQ(hiveServer1 ? "No Authentication" : mechanism.shown,
                                            MainUtf8(window.GetItemText(Ids::AUTH_MECH)));
                                  EXPECT_EQ(hiveServer1 ? "Binary" : mechanism.listed,
                                            BoxEntries(window, Ids::THRIFT_TRANSPORT));
                                  EXPECT_EQ(hiveServer1 ? "Binary" : expectedTransport,
                                            MainUtf8(window.GetItemText(Ids::THRIFT_TRANSPORT)));
                                  PressCancel(window);
                              }));
                    const char* expectedSsl = mechanism.ssl < 0 ? ssl : (mechanism.ssl == 1 ? "1" : "0");
                    EXPECT_EQ(expectedSsl, MainUtf8(Configuration().GetSSL()));
                }
            }
        }
    }
}

TEST_F(QuarnConfigurationDialogTest, SuppressedHDInsightLeavesFourMechanisms) {
    DriverSupport::DSProductHelper::SetProductSetting("supress-hdinsight", orvex_wstring(u"1"));
    for (const char16_t* stored : {u"5", u"6"}) {
        Configuration().SetAuthMech(orvex_wstring(stored));
        Run({}, [](DialogWindow& window) {
            EXPECT_EQ("No Authentication,Kerberos,User Name,User Name and Password",
                      BoxEntries(window, Ids::AUTH_MECH));
            EXPECT_EQ("User Name and Password", MainUtf8(window.GetItemText(Ids::AUTH_MECH)));
            EXPECT_EQ("HTTP", MainUtf8(window.GetItemText(Ids::THRIFT_TRANSPORT)));
            PressCancel(window);
        });
    }
    DriverSupport::DSProductHelper::SetProductSetting("supress-hdinsight", orvex_wstring());
    Run({}, [](DialogWindow& window) {
        EXPECT_EQ(6, window.GetCount(Ids::AUTH_MECH));
        PressCancel(window);
    });
}

TEST_F(QuarnConfigurationDialogTest, ControlStatesFollowTheChoices) {
    using Form = MainDialogUnderTest::Form;
    const MainDialogOptions prompt{u"Connection Dialog", false, false, true, Form::MAIN};
    const MainDialogOptions requiredOnly{u"Connection Dialog", false, false, false, Form::MAIN};
    const MainDialogOptions discovery{u"DSN Setup", true, true, true, Form::DISCOVERY};
    const MainDialogOptions driverWide{u"Configuration", true, false, true, Form::DRIVER_WIDE};
    // Empty fields among DSN, Host, Port, KrbHostFQDN, KrbServiceName and ZKNamespace.
    struct Row {
        const char* name;
        const char16_t* serverType;
        const char16_t* authMech;
        const char16_t* transport;
        const char16_t* discovery;
        std::set<std::string> empty;
        MainDialogOptions options;
        std::set<int> disabled;
        std::vector<std::string> missing;
    };
    const Row rows[] = {
        {"user name and password over SASL",
         u"3",
         u"3",
         u"1",
         u"0",
         {},
         {},
         {Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::HTTP_OPTIONS},
         {}},
        {"Kerberos over HTTP without a host name",
         u"2",
         u"1",
         u"2",
         u"0",
         {"KrbHostFQDN"},
         {},
         {Ids::OK, Ids::TEST, Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD},
         {"KrbHostFQDN"}},
        {"Kerberos without both names",
         u"3",
         u"1",
         u"1",
         u"0",
         {"KrbHostFQDN", "KrbServiceName"},
         {},
         {Ids::OK, Ids::TEST, Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD, Ids::HTTP_OPTIONS},
         {"KrbHostFQDN", "KrbServiceName"}},
        {"HiveServer1",
         u"1",
         u"3",
         u"1",
         u"0",
         {},
         {},
         {Ids::AUTH_MECH, Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::USER_NAME,
          Ids::PASSWORD, Ids::SAVE_PASSWORD, Ids::DELEGATION_UID, Ids::SSL_OPTIONS, Ids::HTTP_OPTIONS},
         {}},
        {"HDInsight over HTTP",
         u"3",
         u"6",
         u"2",
         u"0",
         {},
         {},
         {Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME},
         {}},
        {"empty host, port and name",
         u"3",
         u"0",
         u"0",
         u"0",
         {"Host", "Port", "DSN"},
         {},
         {Ids::OK, Ids::TEST, Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::USER_NAME,
          Ids::PASSWORD, Ids::SAVE_PASSWORD, Ids::HTTP_OPTIONS},
         {"Port", "Host", "DSN"}},
        {"an empty name the prompt does not need",
         u"3",
         u"2",
         u"1",
         u"0",
         {"DSN"},
         prompt,
         {Ids::DSN_NAME, Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::PASSWORD,
          Ids::SAVE_PASSWORD, Ids::HTTP_OPTIONS},
         {}},
        {"required settings only, user name",
         u"3",
         u"2",
         u"2",
         u"0",
         {},
         requiredOnly,
         {Ids::DSN_NAME, Ids::DESCRIPTION, Ids::DATABASE, Ids::SERVER_TYPE, Ids::AUTH_MECH, Ids::KRB_REALM,
          Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD,
          Ids::DELEGATION_UID, Ids::HTTP_OPTIONS},
         {}},
        {"required settings only, Kerberos",
         u"3",
         u"1",
         u"1",
         u"0",
         {},
         requiredOnly,
         {Ids::DSN_NAME, Ids::DESCRIPTION, Ids::DATABASE, Ids::SERVER_TYPE, Ids::AUTH_MECH, Ids::KRB_REALM,
          Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD, Ids::DELEGATION_UID, Ids::HTTP_OPTIONS},
         {}},
        {"required settings only, HDInsight",
         u"3",
         u"5",
         u"2",
         u"0",
         {},
         requiredOnly,
         {Ids::DSN_NAME, Ids::DESCRIPTION, Ids::DATABASE, Ids::SERVER_TYPE, Ids::AUTH_MECH, Ids::KRB_REALM,
          Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::SAVE_PASSWORD, Ids::DELEGATION_UID,
          Ids::HTTP_OPTIONS},
         {}},
        {"ZooKeeper without a namespace",
         u"2",
         u"0",
         u"0",
         u"1",
         {"ZKNamespace"},
         discovery,
         {Ids::OK, Ids::TEST, Ids::PORT, Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME,
          Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD, Ids::HTTP_OPTIONS},
         {"ZKNamespace"}},
        {"no discovery on the discovery template",
         u"2",
         u"3",
         u"1",
         u"0",
         {},
         discovery,
         {Ids::ZK_NAMESPACE, Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::HTTP_OPTIONS},
         {}},
        {"HiveServer1 on the discovery template",
         u"1",
         u"0",
         u"0",
         u"1",
         {},
         discovery,
         {Ids::DISCOVERY_MODE, Ids::ZK_NAMESPACE, Ids::AUTH_MECH, Ids::KRB_REALM, Ids::KRB_HOST_FQDN,
          Ids::KRB_SERVICE_NAME, Ids::USER_NAME, Ids::PASSWORD, Ids::SAVE_PASSWORD, Ids::DELEGATION_UID,
          Ids::SSL_OPTIONS, Ids::HTTP_OPTIONS},
         {}},
        {"driver-wide, no host or port",
         u"3",
         u"3",
         u"1",
         u"0",
         {"Host"},
         driverWide,
         {Ids::KRB_REALM, Ids::KRB_HOST_FQDN, Ids::KRB_SERVICE_NAME, Ids::HTTP_OPTIONS},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetConfiguration();
        QuarnDSNConfiguration& c = Configuration();
        c.SetSparkServerType(orvex_wstring(row.serverType));
        c.SetAuthMech(orvex_wstring(row.authMech));
        c.SetThriftTransport(orvex_wstring(row.transport));
        c.SetServiceDiscoveryMode(orvex_wstring(row.discovery));
        const auto field = [&row](const char* key, const char16_t* value) {
            return orvex_wstring(row.empty.count(key) != 0 ? u"" : value);
        };
        if (row.empty.count("DSN") == 0) {
            c.SetDsn(orvex_wstring(u"Name"));
        }
        c.SetHost(field("Host", u"h"));
        c.SetKrbHostFQDN(field("KrbHostFQDN", u"fqdn"));
        c.SetKrbServiceName(field("KrbServiceName", u"hive"));
        c.SetZKNamespace(field("ZKNamespace", u"ns"));
        std::set<int> disabled;
        Run(row.options, [&](DialogWindow& window) {
            // A stored port that is not a number shows a default one: the field is emptied instead.
            if (row.empty.count("Port") != 0) {
                ASSERT_TRUE(window.UserType(Ids::PORT, u""));
            }
            disabled = DisabledControls(window);
            PressCancel(window);
        });
        EXPECT_EQ(row.disabled, disabled);
        EXPECT_EQ(row.missing, m_missing);
    }
}

TEST_F(QuarnConfigurationDialogTest, HiveServer1AndBackRestoresTheEarlierChoices) {
    QuarnDSNConfiguration& c = Configuration();
    c.SetSparkServerType(orvex_wstring(u"3"));
    c.SetAuthMech(orvex_wstring(u"1"));
    c.SetThriftTransport(orvex_wstring(u"2"));
    c.SetServiceDiscoveryMode(orvex_wstring(u"1"));
    c.SetZKNamespace(orvex_wstring(u"ns"));
    c.SetKrbHostFQDN(orvex_wstring(u"fqdn"));
    c.SetKrbServiceName(orvex_wstring(u"hive"));
    c.SetDsn(orvex_wstring(u"Name"));
    MainDialogOptions options;
    options.form = MainDialogUnderTest::Form::DISCOVERY;
    const intptr_t result = Run(options, [](DialogWindow& window) {
        ASSERT_TRUE(window.UserSelect(Ids::SERVER_TYPE, 0));
        EXPECT_EQ("No Service Discovery", MainUtf8(window.GetItemText(Ids::DISCOVERY_MODE)));
        EXPECT_EQ("No Authentication", MainUtf8(window.GetItemText(Ids::AUTH_MECH)));
        EXPECT_EQ("Binary", BoxEntries(window, Ids::THRIFT_TRANSPORT));
        EXPECT_EQ("Binary", MainUtf8(window.GetItemText(Ids::THRIFT_TRANSPORT)));
        EXPECT_FALSE(window.IsItemEnabled(Ids::SSL_OPTIONS));
        EXPECT_FALSE(window.IsItemEnabled(Ids::DELEGATION_UID));

        ASSERT_TRUE(window.UserSelect(Ids::SERVER_TYPE, 1));
        EXPECT_EQ("ZooKeeper", MainUtf8(window.GetItemText(Ids::DISCOVERY_MODE)));
        EXPECT_EQ("Kerberos", MainUtf8(window.GetItemText(Ids::AUTH_MECH)));
        EXPECT_EQ("HTTP,SASL", BoxEntries(window, Ids::THRIFT_TRANSPORT));
        EXPECT_EQ("HTTP", MainUtf8(window.GetItemText(Ids::THRIFT_TRANSPORT)));
        EXPECT_TRUE(window.IsItemEnabled(Ids::HTTP_OPTIONS));

        // User Name lists SASL alone and moves an HTTP choice onto it; No Authentication takes Binary.
        ASSERT_TRUE(window.UserSelectText(Ids::AUTH_MECH, u"User Name"));
        EXPECT_EQ("SASL", BoxEntries(window, Ids::THRIFT_TRANSPORT));
        EXPECT_EQ("SASL", MainUtf8(window.GetItemText(Ids::THRIFT_TRANSPORT)));
        EXPECT_FALSE(window.IsItemEnabled(Ids::HTTP_OPTIONS));
        ASSERT_TRUE(window.UserSelectText(Ids::AUTH_MECH, u"No Authentication"));
        EXPECT_EQ("Binary,HTTP", BoxEntries(window, Ids::THRIFT_TRANSPORT));
        EXPECT_EQ("Binary", MainUtf8(window.GetItemText(Ids::THRIFT_TRANSPORT)));
        ASSERT_TRUE(window.UserSelectText(Ids::THRIFT_TRANSPORT, u"HTTP"));
        ASSERT_TRUE(window.UserClick(Ids::OK));
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ("2", MainUtf8(c.GetSparkServerType()));
    EXPECT_EQ("0", MainUtf8(c.GetAuthMech()));
    EXPECT_EQ("2", MainUtf8(c.GetThriftTransport()));
    EXPECT_EQ("1", MainUtf8(c.GetServiceDiscoveryMode()));
    EXPECT_EQ("ns", MainUtf8(c.GetZKNamespace()));
}

TEST_F(QuarnConfigurationDialogTest, OkChecksTheNameHostAndPortAndStaysOpen) {
    struct OkCase {
        const char* name;
        const char16_t* authMech;
        std::u16string dsn;
        std::u16string host;
        const char16_t* port;
        const char* message;
        const char* caption;
        const char* shownPort;
    };
    const OkCase cases[] = {
        {"empty name", u"3", u"", u"h", u"1", "Data Source Name value cannot be empty.",
         "Invalid Data Source Name", "1"},
        {"equals sign", u"3", u"a=b", u"h", u"1",
         "Data Source Name value cannot contain any of the following characters: []{}(),;?*=!@\\",
         "Invalid Data Source Name", "1"},
        {"at sign", u"3", u"a@b", u"h", u"1",
         "Data Source Name value cannot contain any of the following characters: []{}(),;?*=!@\\",
         "Invalid Data Source Name", "1"},
        {"backslash", u"3", u"a\\b", u"h", u"1",
         "Data Source Name value cannot contain any of the following characters: []{}(),;?*=!@\\",
         "Invalid Data Source Name", "1"},
        {"empty host", u"3", u"Name", u"", u"1", "Host cannot be empty", "Invalid Host", "1"},
        {"port too large", u"3", u"Name", u"h", u"70000",
         "Port number is not valid! Setting it to default port.", "Invalid Port Number", "10000"},
        {"negative port", u"5", u"Name", u"h", u"-1", "Port number is not valid! Setting it to default port.",
         "Invalid Port Number", "10001"},
        {"port not a number", u"6", u"Name", u"h", u"abc",
         "Port number is not valid! Setting it to default port.", "Invalid Port Number", "443"},
        // The Driver Manager would store the name trimmed, and every later write would miss it.
        {"blank before the name", u"3", u" x", u"h", u"1",
         "Data Source Name value cannot begin or end with a space, a tab, a line break or another blank.",
         "Invalid Data Source Name", "1"},
        {"blank after the name", u"3", u"trailing ", u"h", u"1",
         "Data Source Name value cannot begin or end with a space, a tab, a line break or another blank.",
         "Invalid Data Source Name", "1"},
        // Seventeen two-byte letters: within the field's 32 characters, past the installer's 32 bytes.
        {"name over 32 bytes", u"3", std::u16string(17, u'\u00e9'), u"h", u"1",
         "Data Source Name value cannot be longer than 32 bytes (a character outside ASCII takes 2 to 4).",
         "Invalid Data Source Name", "1"},
        // Within the field's limit, past what one odbc.ini line holds.
        {"host past one line", u"3", u"Name", std::u16string(995, u'h'), u"1",
         "This value is too long to be stored (odbc.ini holds at most 999 bytes on a line, key and value "
         "together), or holds a line break: Host",
         "Invalid Value", "1"},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetConfiguration();
        Configuration().SetAuthMech(orvex_wstring(c.authMech));
        Configuration().SetThriftTransport(orvex_wstring(u"2"));
        m_host.ClearMessages();
        const intptr_t result = Run({}, [&c, this](DialogWindow& window) {
            ASSERT_TRUE(window.UserType(Ids::DSN_NAME, c.dsn));
            ASSERT_TRUE(window.UserType(Ids::HOST, c.host));
            ASSERT_TRUE(window.UserPaste(Ids::PORT, c.port));
            // The state rules grey OK for an empty name or host: the command arrives all the same.
            window.SendMessage(Platform::WM_COMMAND, Ids::OK, Platform::BN_CLICKED);
            ASSERT_FALSE(window.IsEnded());
            ASSERT_EQ(1u, m_host.Messages().size());
            EXPECT_EQ(c.message, MainUtf8(m_host.Messages()[0].text));
            EXPECT_EQ(c.caption, MainUtf8(m_host.Messages()[0].caption));
            EXPECT_EQ(Platform::MB_ICONINFORMATION, m_host.Messages()[0].style);
            EXPECT_EQ(c.shownPort, MainUtf8(window.GetItemText(Ids::PORT)));
            // A refused name is not stored; a valid one stays stored when a later field fails.
            const bool nameRefused = c.dsn != u"Name";
            EXPECT_EQ(nameRefused, Configuration().GetDsn().IsNull());
            if (nameRefused) {
                ASSERT_TRUE(window.UserType(Ids::DSN_NAME, u"Name"));
            }
            ASSERT_TRUE(window.UserType(Ids::HOST, u"h"));
            window.SendMessage(Platform::WM_COMMAND, Ids::OK, Platform::BN_CLICKED);
            EXPECT_EQ(1u, m_host.Messages().size()) << MainUtf8(m_host.Messages().back().text);
            if (!window.IsEnded()) {
                window.EndDialog(0);
            }
        });
        EXPECT_EQ(1, result);
        EXPECT_EQ("Name", MainUtf8(Configuration().GetDsn()));
        EXPECT_EQ(c.shownPort, MainUtf8(Configuration().GetPort()));
    }
}

// Adding under a name odbc.ini holds would take that data source over; the user picks another.
TEST_F(QuarnConfigurationDialogTest, AddingRefusesANameTheFileHolds) {
    Platform::Testing::PrivateOdbcIni ini;
    const std::string taken = Platform::Testing::PrivateOdbcIni::Unique("Taken");
    ASSERT_TRUE(Platform::Installer::WriteDsnToIni(taken, "Other driver"));
    const std::string before = Platform::Testing::PrivateOdbcIni::Read(ini.UserPath());
    MainDialogOptions options;
    options.newDsnOnly = true;
    const intptr_t result = Run(options, [&taken, this](DialogWindow& window) {
        ASSERT_TRUE(window.UserType(Ids::DSN_NAME, std::u16string(taken.begin(), taken.end())));
        ASSERT_TRUE(window.UserClick(Ids::OK));
        ASSERT_FALSE(window.IsEnded());
        ASSERT_EQ(1u, m_host.Messages().size());
        EXPECT_EQ("A data source of this name exists already. Choose another name.",
                  MainUtf8(m_host.Messages()[0].text));
        EXPECT_EQ("Invalid Data Source Name", MainUtf8(m_host.Messages()[0].caption));
        ASSERT_TRUE(window.UserType(Ids::DSN_NAME, u"Fresh"));
        ASSERT_TRUE(window.UserClick(Ids::OK));
        EXPECT_TRUE(window.IsEnded());
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ("Fresh", MainUtf8(Configuration().GetDsn()));
    EXPECT_EQ(before, Platform::Testing::PrivateOdbcIni::Read(ini.UserPath()));
}

TEST_F(QuarnConfigurationDialogTest, EachModeShowsItsCaptionNameAndVersion) {
    using Form = MainDialogUnderTest::Form;
    struct ModeCase {
        const char* name;
        MainDialogOptions options;
        const char* caption;
        bool dsnEnabled;
        bool okWithoutName;
        bool savePasswordEnabled;
    };
    const ModeCase cases[] = {
        {"new data source", {u"DSN Setup", true, true, true, Form::MAIN}, " DSN Setup", true, false, true},
        {"configured data source",
         {u"DSN Setup", false, true, true, Form::MAIN},
         " DSN Setup",
         false,
         false,
         true},
        {"connect-time prompt",
         {u"Connection Dialog", false, false, true, Form::MAIN},
         " Connection Dialog",
         false,
         true,
         false},
        {"driver-wide configuration",
         {u"Configuration", true, false, true, Form::DRIVER_WIDE},
         " Configuration",
         false,
         true,
         true},
    };
    const std::string driver = MainUtf8(DriverSupport::DSProductHelper::GetDriverName());
    const std::string version = MainUtf8(DriverSupport::DSProductHelper::GetDriverVersion());
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetConfiguration();
        Run(c.options, [&c, &driver, &version](DialogWindow& window) {
            EXPECT_EQ(driver + c.caption, MainUtf8(window.GetCaption()));
            EXPECT_EQ("v" + version + " (64 bit)", MainUtf8(window.GetItemText(Ids::VERSION_LABEL)));
            EXPECT_EQ(c.dsnEnabled, window.IsItemEnabled(Ids::DSN_NAME));
            EXPECT_EQ(c.okWithoutName, window.IsItemEnabled(Ids::OK));
            EXPECT_EQ(c.savePasswordEnabled, window.IsItemEnabled(Ids::SAVE_PASSWORD));
            EXPECT_FALSE(window.IsItemChecked(Ids::SAVE_PASSWORD));
            PressCancel(window);
        });
    }
}

TEST_F(QuarnConfigurationDialogTest, CancelKeepsOnlyTheNormalisedSsl) {
    QuarnDSNConfiguration& c = Configuration();
    c.SetAuthMech(orvex_wstring(u"4"));
    c.SetThriftTransport(orvex_wstring(u"0"));
    c.SetPort(orvex_wstring(u"abc"));
    c.SetSSL(orvex_wstring(u"0"));
    int passes = 0;
    const intptr_t result = Run(
        {},
        [](DialogWindow& window) {
            EXPECT_EQ("10000", MainUtf8(window.GetItemText(Ids::PORT)));
            EXPECT_EQ("secret", MainUtf8(window.GetItemText(Ids::PASSWORD)));
            ASSERT_TRUE(window.UserType(Ids::HOST, u"other"));
            ASSERT_TRUE(window.UserClick(Ids::SAVE_PASSWORD));
            PressCancel(window);
        },
        &passes);
    EXPECT_EQ(0, result);
    // One pass at the end of opening, whatever its own writes notified, and one for the typing.
    EXPECT_EQ(2, passes);
    EXPECT_EQ("1", MainUtf8(c.GetSSL()));
    EXPECT_EQ("4", MainUtf8(c.GetAuthMech()));
    EXPECT_EQ("0", MainUtf8(c.GetThriftTransport()));
    EXPECT_EQ("abc", MainUtf8(c.GetPort()));
    EXPECT_EQ("server.example", MainUtf8(c.GetHost()));
    EXPECT_FALSE(c.GetSavePassword());
}

TEST_F(QuarnConfigurationDialogTest, ValuesLongerThanTheirFieldsComeBackWhole) {
    const orvex_wstring description(std::u16string(300, u'd'));
    const orvex_wstring host(std::u16string(40000, u'h'));
    const orvex_wstring user(std::u16string(300, u'u'));
    const orvex_wstring password(std::u16string(300, u'p'));
    QuarnDSNConfiguration& c = Configuration();
    c.SetDsn(orvex_wstring(u"Name"));
    c.SetDescription(description);
    c.SetHost(host);
    c.SetUID(user);
    c.SetPassword(password);
    // No odbc.ini line holds such a host: OK says so and keeps the dialog open.
    EXPECT_EQ(0, Run({}, [this](DialogWindow& window) {
                  ASSERT_TRUE(window.UserClick(Ids::SAVE_PASSWORD));
                  ASSERT_TRUE(window.UserClick(Ids::OK));
                  ASSERT_FALSE(window.IsEnded());
                  ASSERT_EQ(1u, m_host.Messages().size());
                  EXPECT_EQ(
                      "This value is too long to be stored (odbc.ini holds at most 999 bytes on a line, key "
                      "and value together), or holds a line break: Host",
                      MainUtf8(m_host.Messages()[0].text));
                  ASSERT_TRUE(window.UserCancel());
              }));
    EXPECT_EQ(description.GetAsWString(), c.GetDescription().GetAsWString());
    EXPECT_EQ(host.GetAsWString(), c.GetHost().GetAsWString());
    EXPECT_EQ(user.GetAsWString(), c.GetUID().GetAsWString());
    EXPECT_EQ(password.GetAsWString(), c.GetPassword().GetAsWString());
    EXPECT_TRUE(c.GetSavePassword());
}

TEST_F(QuarnConfigurationDialogTest, WithoutADisplayTheDialogCannotOpen) {
    ScriptedDialogHost* scripted = &m_host;
    Platform::DialogHost* previous = Platform::DialogHost::SetCurrent(nullptr);
    QuarnConfigurationDialog dialog(Configuration(), orvex_wstring(u"DSN Setup"));
    EXPECT_EQ(-1, dialog.Show(nullptr));
    EXPECT_EQ("0", MainUtf8(Configuration().GetSSL()));
    Platform::DialogHost::SetCurrent(previous != nullptr ? previous : scripted);
}

}  // namespace
}  // namespace Orvex::Quarn
