// The setup, the connect-time prompt and the data source test under driver-wide settings that ask for TLS:
// what the dialogs show, what they save or hand back, and how Test connects.
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnTempTableConfigDialog.h"
#include "Driver/Setup/QuarnTestDialog.h"
#include "Driver/ThriftExtension/TransportTestSupport.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/PrivateOdbcIni.h"
#include "Platform/ScriptedDialogHost.h"
#include "Support/TemporaryRegistry.h"
#include "Support/Variant.h"
#include "TestServer/TestServer.h"

namespace Orvex::Quarn {
namespace {

namespace Ids = QuarnMainDialogIds;
using DriverSupport::DSDialogTemplates;
using Platform::DialogWindow;
using Platform::Testing::PrivateOdbcIni;
using Platform::Testing::ScriptedDialogHost;
using Support::orvex_wstring;
using ThriftExtension::Testing::TestCertificates;

std::string DriverWideUtf8(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string DriverWideUtf8(const std::u16string& text) {
    return DriverWideUtf8(orvex_wstring(text));
}

// The keys and values of one section of an odbc.ini text.
std::map<std::string, std::string> DriverWideSection(const std::string& text, const std::string& section) {
    std::map<std::string, std::string> values;
    bool inside = false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
        } else if (inside && line.find('=') != std::string::npos) {
            const size_t equals = line.find('=');
            values[line.substr(0, line.find_last_not_of(' ', equals - 1) + 1)] =
                line.substr(std::min(line.find_first_not_of(' ', equals + 1), line.size()));
        }
    }
    return values;
}

// The value of the key, or "<absent>".
std::string DriverWideValue(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? "<absent>" : found->second;
}

// The keys of one section of an odbc.ini text.
std::set<std::string> DriverWideSectionKeys(const std::string& text, const std::string& section) {
    std::set<std::string> keys;
    for (const auto& [key, value] : DriverWideSection(text, section)) {
        keys.insert(key);
    }
    return keys;
}

// Fills the process's one reading of the driver-wide settings, as they are now.
bool ReadProcessDriverSettings() {
    SparkODBC::QuarnUtils::GetDriverRegistrySettings();
    return true;
}

constexpr int kWideAdvancedRows = 1033;
constexpr int kWideAdvancedRowsLabel = 1025;
constexpr int kWideAdvancedStringLength = 1026;
constexpr int kWideAdvancedStringLengthLabel = 1028;
constexpr int kWideAdvancedDriverFirst = 1074;
constexpr int kWideAdvancedNote = 1124;
constexpr int kWideSslEnable = 1107;
constexpr int kWideSslTrustedLabel = 1104;
constexpr int kWideSslNote = 1117;
constexpr int kWideHttpPathLabel = 1001;
constexpr int kWideHttpPath = 1002;
constexpr int kWideHttpNote = 1003;
constexpr int kWideAdvancedServerSide = 1078;
constexpr int kWideSspApply = 1078;
constexpr int kWideSspLowerCase = 1085;
constexpr int kWideSspNote = 1086;
constexpr int kWideMainMechanismLabel = 1134;
constexpr int kWideMainUserNameLabel = 1138;
constexpr int kWideMainTransportLabel = 1140;
constexpr int kWideMainNote = 1141;

// The driver-wide values of the keys the HTTP and server-side dialogs and the main dialog's mechanism,
// user name and transport show.
constexpr const char* kWideDialogKeys =
    "HTTPPath=/cliservice\nLCaseSspKeyName=0\nApplySSPWithQueries=0\nAuthMech=3\nUID=alice\n"
    "ThriftTransport=2\n";

// The pairs of a connection string whose values are all in braces, as Test writes them.
std::map<std::string, std::string> DriverWidePairs(const std::string& text) {
    std::map<std::string, std::string> pairs;
    size_t start = 0;
    while (start < text.size()) {
        const size_t equals = text.find("={", start);
        const size_t end = text.find("};", equals);
        if (equals == std::string::npos || end == std::string::npos) {
            break;
        }
        pairs[text.substr(start, equals - start)] = text.substr(equals + 2, end - equals - 2);
        start = end + 2;
    }
    return pairs;
}

// A TLS-only test server asking for alice's password, and driver-wide settings that turn TLS on, trust
// the server's CA and set a string length.
class QuarnDriverWideSettings : public ::testing::Test {
protected:
    QuarnDriverWideSettings() {
        WriteDriverWideSettings("");
        TestServer::ServerOptions options;
        options.auth = TestServer::ServerOptions::Auth::Plain;
        options.users["alice"] = "secret";
        options.tlsCert = TestCertificates::Get().File("server.pem");
        options.tlsKey = TestCertificates::Get().File("server.key");
        m_server = std::make_unique<TestServer::TestServer>(options);
        m_server->Start();
    }

    void WriteDriverWideSettings(const std::string& more) {
        m_registry.WriteSystem("[" + DriverWideUtf8(SparkODBC::QuarnUtils::GetDriverRegistryPath()) +
                               "]\nSSL=1\nTrustedCerts=" + TestCertificates::Get().File("ca.pem") +
                               "\nDefaultStringColumnLength=280\n" + more);
    }

    // Advanced Options, once open, only opens Server Side Properties and is confirmed.
    void ScriptAdvancedOpensServerSide() {
        m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [](DialogWindow& window) {
            EXPECT_TRUE(window.UserClick(kWideAdvancedServerSide));
            window.UserClick(Platform::IDOK);
        });
    }

    // Fills the main dialog as a person adding a data source for the server would.
    void TypeDataSource(DialogWindow& window) {
        EXPECT_TRUE(window.UserType(Ids::DSN_NAME, orvex_wstring(m_dsn.c_str()).GetAsWString()));
        EXPECT_TRUE(window.UserType(Ids::HOST, u"127.0.0.1"));
        EXPECT_TRUE(window.UserType(
            Ids::PORT, orvex_wstring(std::to_string(m_server->Hs2Port()).c_str()).GetAsWString()));
        EXPECT_TRUE(
            window.UserSelectText(Ids::AUTH_MECH, GetAuthMechName(SparkODBC::AUTH_USER_NAME_PASSWORD)));
        EXPECT_TRUE(window.UserType(Ids::USER_NAME, u"alice"));
        EXPECT_TRUE(window.UserType(Ids::PASSWORD, u"secret"));
    }

    // The main dialog over a data source, its name fixed, confirmed as the scripts do, then saved.
    static void ShowAndSave(QuarnDSNConfiguration& configuration) {
        QuarnConfigurationDialog dialog(configuration, orvex_wstring(u"DSN Setup"));
        dialog.SetDsnNameEditable(false);
        ASSERT_EQ(1, dialog.Show(nullptr));
        configuration.Save();
    }

    // The in-process driver reads the driver-wide settings once per process: read before the store
    // below exists, so that no later connection of this process inherits it. The setup reads afresh.
    const bool m_processSettingsRead = ReadProcessDriverSettings();
    PrivateOdbcIni m_ini;
    Support::TemporaryRegistry m_registry;
    SparkODBC::Testing::LogLineRecorder m_log{Support::LOG_OFF};
    std::unique_ptr<TestServer::TestServer> m_server;
    ScriptedDialogHost m_host;
    const std::string m_dsn = PrivateOdbcIni::Unique("driverwide");
};

// Advanced and SSL Options show what the data source will use, marked where it is driver-wide; confirmed
// untouched, they write nothing, so the new data source still follows the driver-wide settings.
TEST_F(QuarnDriverWideSettings, UntouchedSubDialogsShowTheDriverWideValuesAndSaveNone) {
    WriteDriverWideSettings("DriverConfigTakePrecedence=1\n");
    QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
    configuration.SetNewDsnDefaults();
    bool changeRows = false;
    m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [&](DialogWindow& window) {
        EXPECT_EQ("280", DriverWideUtf8(window.GetItemText(kWideAdvancedStringLength)));
        EXPECT_EQ("Default string column length: *",
                  DriverWideUtf8(window.GetItemText(kWideAdvancedStringLengthLabel)));
        EXPECT_TRUE(window.IsItemChecked(kWideAdvancedDriverFirst));
        EXPECT_EQ("Rows fetched per block:", DriverWideUtf8(window.GetItemText(kWideAdvancedRowsLabel)));
        EXPECT_EQ("10000", DriverWideUtf8(window.GetItemText(kWideAdvancedRows)));
        EXPECT_TRUE(window.IsItemVisible(kWideAdvancedNote));
        if (changeRows) {
            EXPECT_TRUE(window.UserType(kWideAdvancedRows, u"500"));
        }
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::SSL_OPTIONS, [&](DialogWindow& window) {
        EXPECT_TRUE(window.IsItemChecked(kWideSslEnable));
        EXPECT_EQ("Enable SSL *", DriverWideUtf8(window.GetItemText(kWideSslEnable)));
        EXPECT_EQ("Trusted Certificates *", DriverWideUtf8(window.GetItemText(kWideSslTrustedLabel)));
        EXPECT_TRUE(window.IsItemVisible(kWideSslNote));
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
        TypeDataSource(window);
        EXPECT_TRUE(window.UserClick(Ids::ADVANCED_OPTIONS));
        EXPECT_TRUE(window.UserClick(Ids::SSL_OPTIONS));
        window.UserClick(Ids::OK);
    });
    QuarnConfigurationDialog dialog(configuration, orvex_wstring(u"DSN Setup"));
    ASSERT_EQ(1, dialog.Show(nullptr));
    configuration.Save();
    EXPECT_EQ((std::set<std::string>{"Driver", "Host", "Port", "AuthMech", "UID"}),
              DriverWideSectionKeys(PrivateOdbcIni::Read(m_ini.UserPath()), m_dsn));

    // A value typed there is the data source's own from then on.
    changeRows = true;
    m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
        EXPECT_TRUE(window.UserClick(Ids::ADVANCED_OPTIONS));
        window.UserClick(Ids::OK);
    });
    QuarnDSNConfiguration stored(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
    stored.Load(orvex_wstring(("DSN=" + m_dsn).c_str()));
    QuarnConfigurationDialog again(stored, orvex_wstring(u"DSN Setup"));
    again.SetDsnNameEditable(false);
    ASSERT_EQ(1, again.Show(nullptr));
    stored.Save();
    EXPECT_EQ((std::set<std::string>{"Driver", "Host", "Port", "AuthMech", "UID", "RowsFetchedPerBlock"}),
              DriverWideSectionKeys(PrivateOdbcIni::Read(m_ini.UserPath()), m_dsn));
}

// Under the product's first mechanism, User Name, SSL Options show TLS off and locked: confirmed so, and
// the mechanism then changed, the data source still takes the driver-wide TLS.
TEST_F(QuarnDriverWideSettings, ASwitchTheMechanismForcesIsNotSaved) {
    QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
    configuration.SetNewDsnDefaults();
    m_host.SetScript(DSDialogTemplates::SSL_OPTIONS, [](DialogWindow& window) {
        EXPECT_FALSE(window.IsItemChecked(kWideSslEnable));
        EXPECT_FALSE(window.IsItemEnabled(kWideSslEnable));
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
        EXPECT_TRUE(window.UserClick(Ids::SSL_OPTIONS));
        TypeDataSource(window);
        window.UserClick(Ids::OK);
    });
    QuarnConfigurationDialog dialog(configuration, orvex_wstring(u"DSN Setup"));
    ASSERT_EQ(1, dialog.Show(nullptr));
    configuration.Save();
    EXPECT_EQ(0U, DriverWideSectionKeys(PrivateOdbcIni::Read(m_ini.UserPath()), m_dsn).count("SSL"));
}

// Under DriverConfigTakePrecedence the driver-wide value beats the data source's own: that is what the
// dialog shows, marked, and an untouched OK leaves the data source's file (as the installer writes it) as
// it was.
TEST_F(QuarnDriverWideSettings, UnderPrecedenceTheDriverWideValueIsShownAndTheFileKept) {
    const std::string section = "[" + m_dsn +
                                "]\nDriver=Orvex Spark ODBC Driver\nHost=127.0.0.1\nPort=10000\n"
                                "DriverConfigTakePrecedence=1\nDefaultStringColumnLength=100\n\n";
    PrivateOdbcIni::Write(m_ini.UserPath(), section);
    const std::string before = PrivateOdbcIni::Read(m_ini.UserPath());
    QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
    configuration.Load(orvex_wstring(("DSN=" + m_dsn).c_str()));
    m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [](DialogWindow& window) {
        EXPECT_EQ("280", DriverWideUtf8(window.GetItemText(kWideAdvancedStringLength)));
        EXPECT_EQ("Default string column length: *",
                  DriverWideUtf8(window.GetItemText(kWideAdvancedStringLengthLabel)));
        EXPECT_TRUE(window.IsItemChecked(kWideAdvancedDriverFirst));
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [](DialogWindow& window) {
        EXPECT_TRUE(window.UserClick(Ids::ADVANCED_OPTIONS));
        window.UserClick(Ids::OK);
    });
    ShowAndSave(configuration);
    EXPECT_EQ(before, PrivateOdbcIni::Read(m_ini.UserPath()));
}

// A data source's keys without a value (empty, a braced blank, a text the key cannot take) show what the
// connection takes in their place, the driver-wide value, marked; a flag in words shows as it reads. OK
// untouched in every dialog leaves the file as it was, so that the transport the mechanism implies is not
// written over the data source's own either.
TEST_F(QuarnDriverWideSettings, KeysWithoutAValueShowTheNextSourceAndTheFileIsKept) {
    WriteDriverWideSettings("AuthMech=3\n");
    const struct {
        const char* name;
        const char* flag;
        const char* number;
        bool sslShown;
        const char* lengthShown;
        bool marked;
    } rows[] = {
        {"empty", "", "", true, "280", true},
        {"braced blank", "{ }", "{}", true, "280", true},
        {"unreadable", "maybe", "abc", true, "280", true},
        {"own values in words", "off", "290", false, "290", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrivateOdbcIni::Write(m_ini.UserPath(), "[" + m_dsn +
                                                    "]\nDriver=Orvex Spark ODBC Driver\nHost=127.0.0.1\n"
                                                    "Port=10000\nThriftTransport=2\nAuthMech=" +
                                                    row.number + "\nSSL=" + row.flag +
                                                    "\nDefaultStringColumnLength=" + row.number + "\n\n");
        const std::string before = PrivateOdbcIni::Read(m_ini.UserPath());
        QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
        configuration.Load(orvex_wstring(("DSN=" + m_dsn).c_str()));
        m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [&](DialogWindow& window) {
            EXPECT_EQ(row.lengthShown, DriverWideUtf8(window.GetItemText(kWideAdvancedStringLength)));
            EXPECT_EQ(row.marked, window.IsItemVisible(kWideAdvancedNote));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::SSL_OPTIONS, [&](DialogWindow& window) {
            EXPECT_EQ(row.sslShown, window.IsItemChecked(kWideSslEnable));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            EXPECT_EQ(GetAuthMechName(SparkODBC::AUTH_USER_NAME_PASSWORD),
                      window.GetItemText(Ids::AUTH_MECH));
            EXPECT_EQ(GetThriftTransportName(SparkODBC::TRANSPORT_HTTP),
                      window.GetItemText(Ids::THRIFT_TRANSPORT));
            EXPECT_TRUE(window.UserClick(Ids::ADVANCED_OPTIONS));
            EXPECT_TRUE(window.UserClick(Ids::SSL_OPTIONS));
            window.UserClick(Ids::OK);
        });
        ShowAndSave(configuration);
        EXPECT_EQ(before, PrivateOdbcIni::Read(m_ini.UserPath()));
    }
}

// The prompt opens on what the connection would use, and hands back only what the user gave or changed:
// no empty keys, and nothing that would hide the driver-wide TLS, HTTP path or server-side options.
TEST_F(QuarnDriverWideSettings, ThePromptStartsFromTheDriverWideValuesAndHandsBackOnlyWhatWasGiven) {
    const struct {
        const char* name;
        const char* driverWide;
        const char16_t* transport;
        std::vector<int> opened;
        bool lowerCaseShown;
        bool sspMarked;
    } rows[] = {
        {"TLS", "", u"1", {Ids::SSL_OPTIONS, Ids::ADVANCED_OPTIONS}, true, false},
        {"HTTP and server-side options",
         "HTTPPath=/cliservice\nLCaseSspKeyName=0\nApplySSPWithQueries=0\n",
         u"2",
         {Ids::HTTP_OPTIONS, Ids::ADVANCED_OPTIONS},
         false,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteDriverWideSettings(row.driverWide);
        const std::map<std::u16string, std::u16string> given{{u"Driver", u"OrvexSpark"},
                                                             {u"Host", u"127.0.0.1"},
                                                             {u"Port", u"10000"},
                                                             {u"AuthMech", u"3"},
                                                             {u"ThriftTransport", row.transport},
                                                             {u"UID", u"alice"}};
        Support::DSIConnSettingRequestMap settings;
        for (const auto& [key, value] : given) {
            settings[orvex_wstring(key)] = Support::Variant(orvex_wstring(value));
        }
        QuarnDSNConfiguration configuration(m_log);
        configuration.LoadForConnection(settings);
        m_host.SetScript(DSDialogTemplates::SSL_OPTIONS, [](DialogWindow& window) {
            EXPECT_TRUE(window.IsItemChecked(kWideSslEnable));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::ADVANCED_OPTIONS, [](DialogWindow& window) {
            EXPECT_EQ("280", DriverWideUtf8(window.GetItemText(kWideAdvancedStringLength)));
            EXPECT_TRUE(window.UserClick(kWideAdvancedServerSide));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_EQ(row.lowerCaseShown, window.IsItemChecked(kWideSspLowerCase));
            EXPECT_EQ(row.sspMarked, window.IsItemVisible(kWideSspNote));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::HTTP_PROPERTIES, [](DialogWindow& window) {
            EXPECT_EQ("/cliservice", DriverWideUtf8(window.GetItemText(kWideHttpPath)));
            EXPECT_TRUE(window.IsItemVisible(kWideHttpNote));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            for (int opened : row.opened) {
                EXPECT_TRUE(window.UserClick(opened));
            }
            EXPECT_TRUE(window.UserType(Ids::PASSWORD, u"secret"));
            window.UserClick(Ids::OK);
        });
        QuarnConfigurationDialog dialog(configuration,
                                        orvex_wstring(QuarnConfigurationDialog::CONNECTION_DIALOG_TITLE));
        dialog.SetDsnNameRequired(false);
        dialog.SetDsnNameEditable(false);
        ASSERT_EQ(1, dialog.Show(nullptr));
        configuration.StoreToConnectionSettings(settings, true);
        std::map<std::string, std::string> handedBack;
        for (const auto& [key, value] : settings) {
            handedBack[DriverWideUtf8(key)] = DriverWideUtf8(value.GetWStringValue());
        }
        std::map<std::string, std::string> expected{{"PWD", "secret"}};
        for (const auto& [key, value] : given) {
            expected[DriverWideUtf8(key)] = DriverWideUtf8(value);
        }
        EXPECT_EQ(expected, handedBack);
    }
}

// Test connects as the saved data source will: through TLS, which only the driver-wide settings ask for.
TEST_F(QuarnDriverWideSettings, TestConnectsWithTheDriverWideTls) {
    QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
    configuration.SetNewDsnDefaults();
    std::string transcript;
    std::string connectionString;
    m_host.SetScript(DSDialogTemplates::DATA_SOURCE_TEST, [&](DialogWindow& window) {
        transcript = DriverWideUtf8(window.GetItemText(1017));
        window.UserClick(Platform::IDOK);
    });
    m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
        TypeDataSource(window);
        connectionString = DriverWideUtf8(
            BuildTestConnectionString(QuarnTestValues::FromMainDialog(window, configuration), configuration));
        EXPECT_TRUE(window.UserClick(Ids::TEST));
        window.UserCancel();
    });
    QuarnConfigurationDialog dialog(configuration, orvex_wstring(u"DSN Setup"));
    dialog.Show(nullptr);
    EXPECT_NE(std::string::npos, transcript.find("TESTS COMPLETED SUCCESSFULLY!")) << transcript;
    EXPECT_NE(std::string::npos, connectionString.find("SSL={1};")) << connectionString;
    EXPECT_EQ(std::string::npos, connectionString.find("={}")) << connectionString;
}

// Each dialog under driver-wide values for its own keys, confirmed untouched: it shows them marked, the
// save writes none of them (no empty HTTPPath above all, which would beat the driver-wide path), and
// Test connects with the values the saved data source will use.
TEST_F(QuarnDriverWideSettings, EveryDialogShowsItsDriverWideKeysMarkedAndSavesNone) {
    WriteDriverWideSettings(kWideDialogKeys);
    const struct {
        const char* name;
        int opened;
    } rows[] = {
        {"HTTP Options", Ids::HTTP_OPTIONS},
        {"Server Side Properties", Ids::ADVANCED_OPTIONS},
        {"the main dialog alone", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string dsn = m_dsn + std::to_string(row.opened);
        QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
        configuration.SetNewDsnDefaults();
        bool shown = false;
        m_host.SetScript(DSDialogTemplates::HTTP_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_EQ("/cliservice", DriverWideUtf8(window.GetItemText(kWideHttpPath)));
            EXPECT_EQ("HTTP Path: *", DriverWideUtf8(window.GetItemText(kWideHttpPathLabel)));
            EXPECT_TRUE(window.IsItemVisible(kWideHttpNote));
            shown = true;
            window.UserClick(Platform::IDOK);
        });
        ScriptAdvancedOpensServerSide();
        m_host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_FALSE(window.IsItemChecked(kWideSspLowerCase));
            EXPECT_FALSE(window.IsItemChecked(kWideSspApply));
            EXPECT_EQ("Convert Key Name to Lower Case *",
                      DriverWideUtf8(window.GetItemText(kWideSspLowerCase)));
            EXPECT_EQ("Apply properties with queries *", DriverWideUtf8(window.GetItemText(kWideSspApply)));
            EXPECT_TRUE(window.IsItemVisible(kWideSspNote));
            shown = true;
            window.UserClick(Platform::IDOK);
        });
        std::string connectionString;
        m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            EXPECT_EQ("Mechanism: *", DriverWideUtf8(window.GetItemText(kWideMainMechanismLabel)));
            EXPECT_EQ("User Name: *", DriverWideUtf8(window.GetItemText(kWideMainUserNameLabel)));
            EXPECT_EQ("Thrift Transport: *", DriverWideUtf8(window.GetItemText(kWideMainTransportLabel)));
            EXPECT_TRUE(window.IsItemVisible(kWideMainNote));
            EXPECT_EQ("alice", DriverWideUtf8(window.GetItemText(Ids::USER_NAME)));
            EXPECT_TRUE(window.UserType(Ids::DSN_NAME, orvex_wstring(dsn.c_str()).GetAsWString()));
            EXPECT_TRUE(window.UserType(Ids::HOST, u"127.0.0.1"));
            EXPECT_TRUE(window.UserType(Ids::PORT, u"10001"));
            EXPECT_TRUE(window.UserType(Ids::PASSWORD, u"secret"));
            if (row.opened != 0) {
                EXPECT_TRUE(window.UserClick(row.opened));
            }
            connectionString = DriverWideUtf8(BuildTestConnectionString(
                QuarnTestValues::FromMainDialog(window, configuration), configuration));
            window.UserClick(Ids::OK);
        });
        QuarnConfigurationDialog dialog(configuration, orvex_wstring(u"DSN Setup"));
        ASSERT_EQ(1, dialog.Show(nullptr));
        EXPECT_EQ(row.opened != 0, shown);
        configuration.Save();
        const std::map<std::string, std::string> saved =
            DriverWideSection(PrivateOdbcIni::Read(m_ini.UserPath()), dsn);
        EXPECT_EQ((std::set<std::string>{"Driver", "Host", "Port"}),
                  DriverWideSectionKeys(PrivateOdbcIni::Read(m_ini.UserPath()), dsn));
        // Test sends what the save wrote, and where the save wrote nothing, what the connection then
        // takes driver-wide.
        const std::map<std::string, std::string> tested = DriverWidePairs(connectionString);
        for (const auto& [key, value] : saved) {
            if (key != "Driver") {
                EXPECT_EQ(value, DriverWideValue(tested, key)) << key;
            }
        }
        for (const auto& [key, value] : std::map<std::string, std::string>{{"LCaseSspKeyName", "0"},
                                                                           {"ApplySSPWithQueries", "0"},
                                                                           {"AuthMech", "3"},
                                                                           {"UID", "alice"},
                                                                           {"ThriftTransport", "2"},
                                                                           {"HTTPPath", "/cliservice"}}) {
            EXPECT_EQ(value, DriverWideValue(tested, key)) << key;
        }
    }
}

// A data source's own values stay its own: shown unmarked and kept by an untouched OK, while an empty
// HTTPPath, as an earlier setup wrote it, is no value: the dialog shows the driver-wide path the
// connection takes, marked, and an untouched OK leaves the key as it is.
TEST_F(QuarnDriverWideSettings, OwnValuesAreKeptAndAnEmptyPathShowsTheDriverWideOne) {
    WriteDriverWideSettings(kWideDialogKeys);
    const struct {
        const char* name;
        const char* keys;
        const char* shownPath;
        bool marked;
        const char* savedPath;
    } rows[] = {
        {"its own path", "HTTPPath=/own\nLCaseSspKeyName=1\n", "/own", false, "/own"},
        {"an empty path", "HTTPPath=\nLCaseSspKeyName=1\n", "/cliservice", true, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrivateOdbcIni::Write(m_ini.UserPath(), "[" + m_dsn +
                                                    "]\nDriver=Orvex Spark ODBC Driver\nHost=127.0.0.1\n"
                                                    "Port=10001\nThriftTransport=2\n" +
                                                    row.keys + "\n");
        QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
        configuration.Load(orvex_wstring(("DSN=" + m_dsn).c_str()));
        m_host.SetScript(DSDialogTemplates::HTTP_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_EQ(row.shownPath, DriverWideUtf8(window.GetItemText(kWideHttpPath)));
            EXPECT_EQ(row.marked, window.IsItemVisible(kWideHttpNote));
            window.UserClick(Platform::IDOK);
        });
        ScriptAdvancedOpensServerSide();
        m_host.SetScript(DSDialogTemplates::SERVER_SIDE_PROPERTIES, [&](DialogWindow& window) {
            EXPECT_TRUE(window.IsItemChecked(kWideSspLowerCase));
            EXPECT_EQ("Convert Key Name to Lower Case",
                      DriverWideUtf8(window.GetItemText(kWideSspLowerCase)));
            window.UserClick(Platform::IDOK);
        });
        m_host.SetScript(DSDialogTemplates::DSN_CONFIGURATION, [&](DialogWindow& window) {
            EXPECT_TRUE(window.UserClick(Ids::HTTP_OPTIONS));
            EXPECT_TRUE(window.UserClick(Ids::ADVANCED_OPTIONS));
            window.UserClick(Ids::OK);
        });
        ShowAndSave(configuration);
        const std::map<std::string, std::string> saved =
            DriverWideSection(PrivateOdbcIni::Read(m_ini.UserPath()), m_dsn);
        EXPECT_EQ(row.savedPath, DriverWideValue(saved, "HTTPPath"));
        EXPECT_EQ("1", DriverWideValue(saved, "LCaseSspKeyName"));
    }
}

// The temporary-table dialog follows the same rule: driver-wide values marked, and an untouched OK
// leaves them as they came.
TEST_F(QuarnDriverWideSettings, TheTemporaryTableDialogMarksItsDriverWideValues) {
    WriteDriverWideSettings("EnableTempTable=1\nHDFSUser=alice\n");
    QuarnDSNConfiguration configuration(orvex_wstring(u"Orvex Spark ODBC Driver"), m_log);
    configuration.SetNewDsnDefaults();
    m_host.SetScript(DSDialogTemplates::TEMP_TABLE, [](DialogWindow& window) {
        EXPECT_TRUE(window.IsItemChecked(1082));
        EXPECT_EQ("Enable Temporary Table *", DriverWideUtf8(window.GetItemText(1082)));
        EXPECT_EQ("alice", DriverWideUtf8(window.GetItemText(1102)));
        EXPECT_EQ("HDFS User: *", DriverWideUtf8(window.GetItemText(1133)));
        EXPECT_EQ("Web HDFS Port:", DriverWideUtf8(window.GetItemText(1132)));
        EXPECT_TRUE(window.IsItemVisible(1136));
        window.UserClick(Platform::IDOK);
    });
    QuarnTempTableConfigDialog dialog(configuration);
    dialog.SetEditAll(true);
    ASSERT_EQ(Platform::IDOK, dialog.Show(nullptr));
    for (const auto setting : {QuarnDSNConfiguration::ENABLE_TEMP_TABLE, QuarnDSNConfiguration::HDFS_USER}) {
        EXPECT_TRUE(configuration.IsFromDriverWide(setting));
    }
    EXPECT_EQ("1", DriverWideUtf8(configuration.GetEnableTempTable()));
    EXPECT_EQ("alice", DriverWideUtf8(configuration.GetHDFSUser()));
}

}  // namespace
}  // namespace Orvex::Quarn
